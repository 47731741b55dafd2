// The about box: a small modal window with the library's name, version,
// description and copyright, all read from its own version block, and an OK
// button. Enter, Space or a click on OK closes it with IDOK; Esc or the
// window's close with IDCANCEL. The window that was active stays disabled
// while the box is open, as with any modal box.

#include "design_time.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <string>

namespace msgtap {
namespace {

constexpr const char* AboutClass = "MsgTapAbout";
constexpr int Margin = 16;
constexpr int MinimumWidth = 240;
constexpr int LineHeight = 18;
constexpr int BoxHeight = 150;
constexpr int ButtonWidth = 76;
constexpr int ButtonHeight = 24;

struct AboutState {
    std::string lines[4];
    int width = MinimumWidth; // of the client area, wide enough for the longest line
    bool closed = false;
    int answer = IDCANCEL;
};

RECT OkButton(const AboutState& state)
{
    const int left = (state.width - ButtonWidth) / 2;
    return {left, BoxHeight - 14 - ButtonHeight, left + ButtonWidth, BoxHeight - 14};
}

// The client width that shows every line whole in the box's font.
int WidthFor(const AboutState& state)
{
    const HDC screen = GetDC(0);
    const HGDIOBJ oldFont = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    int width = MinimumWidth;
    for (const std::string& line : state.lines) {
        SIZE extent;
        if (GetTextExtentPoint(screen, line.c_str(), int(line.size()), &extent))
            width = std::max(width, extent.cx + 2 * Margin);
    }
    SelectObject(screen, oldFont);
    ReleaseDC(0, screen);
    return width;
}

// One about box at a time: its owner is disabled while it is open.
AboutState* g_open = nullptr;

std::string VersionEntry(HINSTANCE instance, const char* entry)
{
    char buffer[256] = {};
    GetModuleVersionString(instance, entry, buffer, sizeof buffer);
    return buffer;
}

bool Inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void Close(HWND hwnd, int answer)
{
    if (g_open)
        g_open->answer = answer;
    DestroyWindow(hwnd);
}

void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int top = 12;
    for (const std::string& line : g_open->lines) {
        RECT row{Margin / 2, top, g_open->width - Margin / 2, top + LineHeight};
        DrawText(dc, line.c_str(), int(line.size()), &row, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        top += LineHeight;
    }
    RECT button = OkButton(*g_open);
    FrameRect(dc, &button, HBRUSH(GetStockObject(BLACK_BRUSH)));
    DrawText(dc, "OK", 2, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT AboutProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        if (g_open) {
            OnPaint(hwnd);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            Close(hwnd, IDOK);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            Close(hwnd, IDCANCEL);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (g_open && Inside(OkButton(*g_open), SignedLoWord(lParam), SignedHiWord(lParam)))
            Close(hwnd, IDOK);
        return 0;
    case WM_DESTROY:
        if (g_open)
            g_open->closed = true;
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool RegisterAboutClass(HINSTANCE instance)
{
    WNDCLASS wc;
    if (GetClassInfo(instance, AboutClass, &wc))
        return true;
    wc = {};
    wc.lpfnWndProc = &AboutProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = AboutClass;
    return RegisterClass(&wc) != 0;
}

// Runs the queue until the box is closed. A WM_QUIT that arrives meanwhile
// closes the box and is put back for the program's own loop.
void RunModal(HWND box)
{
    MSG msg;
    while (!g_open->closed) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            DestroyWindow(box);
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

LONG ShowAboutBox(HINSTANCE instance)
{
    if (g_open || !RegisterAboutClass(instance))
        return 0;
    AboutState state;
    const std::string product = VersionEntry(instance, "ProductName");
    state.lines[0] = product + " " + VersionEntry(instance, "FileVersion");
    state.lines[1] = VersionEntry(instance, "FileDescription");
    state.lines[2] = VersionEntry(instance, "CompanyName");
    state.lines[3] = VersionEntry(instance, "LegalCopyright");
    const std::string caption = "About " + product;
    state.width = WidthFor(state);

    RECT frame{0, 0, state.width, BoxHeight};
    const LONG style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    AdjustWindowRect(&frame, style, FALSE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    const HWND owner = GetActiveWindow();
    g_open = &state;
    const HWND box = CreateWindow(AboutClass, caption.c_str(), style, x, y, width, height, owner, 0, instance, nullptr);
    if (!box) {
        g_open = nullptr;
        return 0;
    }
    if (owner)
        EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetActiveWindow(box);
    SetFocus(box);
    RunModal(box);
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    g_open = nullptr;
    return static_cast<LONG>(MakeLong(static_cast<WORD>(state.answer), 0));
}

void ForgetAboutClass(HINSTANCE instance) { UnregisterClass(AboutClass, instance); }

} // namespace msgtap
