// One painted top-level window through the whole platform: PlatformInit with
// the SDL backend, a registered class, CreateWindow, ShowWindow, a WM_PAINT
// that fills the client area, and the message loop. The platform draws the
// frame and caption (so the caption's font is part of the first frame). The
// backend reports the first frame; the benchmark then ends the program with
// SIGTERM, which closes the window the usual way.

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"

namespace {

LRESULT BenchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(Rgb(255, 255, 160));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int main()
{
    PlatformOptions options;
    options.backend = BackendKind::Sdl;
    if (!PlatformInit(options))
        return 1;
    WNDCLASS wc;
    wc.lpfnWndProc = BenchWindowProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "DisplayBench";
    if (!RegisterClass(&wc))
        return 1;
    // The main window's size: a 178 x 200 client area in a sizable frame
    // with a caption.
    RECT frame{0, 0, 178, 200};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindow("DisplayBench", "Stick Pad", WS_OVERLAPPEDWINDOW, 215, 157, frame.right - frame.left,
                             frame.bottom - frame.top, 0, 0, 0, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    PlatformShutdown();
    return int(msg.wParam);
}
