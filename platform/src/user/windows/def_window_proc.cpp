// DefWindowProc: what a window does with a message its procedure hands on.
// One thin switch; each case unpacks its parameters and calls a handler.

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/frame/scroll_bars.h"
#include "user/frame/window_drag.h"
#include "user/input/focus.h"
#include "user/menus/menu_loop.h"
#include "user/messages/send_message.h"
#include "user/painting/painting.h"
#include "user/windows/default_hooks.h"
#include "user/windows/geometry.h"
#include "user/windows/window_class.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

// Both hooks stay null until they are set, and their callers test for that.
NonClientPainter g_nonClientPainter = nullptr;
SystemCommandHandler g_systemCommandHandler = nullptr;

// Alt pressed and released with no key between opens the menu bar.
bool g_altAlone = false;

// In a key message's lParam, bit 29 tells that Alt is held and bit 30 that the key was already
// down, as in auto-repeat.
constexpr LPARAM AltBit = LPARAM(1) << 29;
constexpr LPARAM RepeatBit = LPARAM(1) << 30;

HWND RootOf(Window* window)
{
    Window* top = TopLevelOf(window);
    return top ? top->hwnd : window->hwnd;
}

LRESULT OnNcCreate(Window* window, const CREATESTRUCT* cs)
{
    if (cs && cs->lpszName)
        window->text = cs->lpszName;
    // A window made with scroll bars starts with the range 0 to 100.
    if (window->style & WS_VSCROLL)
        window->vscroll = {0, 100, 0};
    if (window->style & WS_HSCROLL)
        window->hscroll = {0, 100, 0};
    // WM_NCCREATE must answer nonzero, or creation of the window is given up.
    return TRUE;
}

LRESULT OnNcCalcSize(Window* window, RECT* rect)
{
    // The rectangle comes in as the window's outline and goes out as its client area, in the same
    // memory.
    if (rect)
        *rect = DefaultClientRect(window, *rect);
    return 0;
}

LRESULT OnSetText(Window* window, const char* text)
{
    window->text = text ? text : "";
    // Children and windows without a native counterpart have no title for the backend to show.
    if (!window->parent && window->hasNative)
        CurrentBackend().SetNativeTitle(window->hwnd, window->text.c_str());
    if (HasCaption(window->style))
        MarkFrameDue(window);
    return TRUE;
}

LRESULT OnGetText(Window* window, int size, char* buffer)
{
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the NUL: with size 5 the text "Window" gives "Wind" and the answer 4,
    // which does not count the NUL.
    int length = std::min(size - 1, int(window->text.size()));
    std::memcpy(buffer, window->text.data(), size_t(length));
    buffer[length] = '\0';
    return length;
}

HBRUSH ClassBrush(const Window* window)
{
    HBRUSH brush = window->cls ? window->cls->wc.hbrBackground : 0;
    // A value of COLOR_x + 1 names a system colour rather than a brush.
    if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1)
        return GetSysColorBrush(brush - 1);
    return brush;
}

LRESULT OnEraseBackground(Window* window, HDC hdc)
{
    HBRUSH brush = ClassBrush(window);
    // The answer 0 tells the sender that the background was not erased, as happens for a class
    // without a brush.
    if (!brush || !hdc)
        return 0;
    RECT client = ClientRectLocal(window);
    FillRect(hdc, &client, brush);
    return 1;
}

LRESULT OnCtlColor(HDC hdc, WORD type)
{
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(type == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

LRESULT OnWindowPosChanged(Window* window, const WINDOWPOS* wp)
{
    if (!wp)
        return 0;
    WindowHold hold(window);
    // Copied before WM_MOVE goes out, so WM_SIZE reports the size of this change even if the
    // procedure places the window again meanwhile.
    RECT client = window->clientRect;
    if (!(wp->flags & SWP_NOCLIENTMOVE))
        SendTo(window, WM_MOVE, 0, MakeLParam(WORD(client.left), WORD(client.top)));
    // The WM_MOVE procedure may have destroyed the window.
    if (!hold.Alive())
        return 0;
    if (!(wp->flags & SWP_NOCLIENTSIZE)) {
        // Minimised is tested first, so a window that carries both style bits reports
        // SIZE_MINIMIZED.
        WPARAM type = (window->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (window->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
        SendTo(window, WM_SIZE, type, MakeLParam(WORD(Width(client)), WORD(Height(client))));
    }
    return 0;
}

LRESULT OnSysCommand(Window* window, WPARAM command, LPARAM lParam)
{
    // The low four bits carry a detail such as the hit code and are masked off to compare. SC_MOVE
    // + HTCAPTION is 0xF012 and masks to 0xF010, which has no case here, so the installed handler
    // gets the full value.
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendTo(window, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(window->hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(window->hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(window->hwnd, SW_RESTORE); return 0;
    default: return g_systemCommandHandler ? g_systemCommandHandler(window->hwnd, command, lParam) : 0;
    }
}

LRESULT OnSysKeyDown(Window* window, UINT key, LPARAM lParam)
{
    const bool repeat = (lParam & RepeatBit) != 0;
    // A first press of Alt or F10 sets the flag, a first press of another key clears it, and
    // auto-repeat leaves it as it was. Alt followed by F therefore does not open the menu bar on
    // release.
    g_altAlone = (key == VK_MENU || key == VK_F10) && !repeat ? true : (repeat && g_altAlone);
    // The root is closed even when a child has the focus. Repeats are left out, so holding Alt+F4
    // does not close one window after another.
    if (key == VK_F4 && (lParam & AltBit) && !repeat)
        SendMessage(RootOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT OnSysKeyUp(Window* window, UINT key)
{
    if ((key == VK_MENU || key == VK_F10) && g_altAlone)
        SendMessage(RootOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
    // Cleared on the release of any key that arrives here, so the next opening needs a fresh
    // press.
    g_altAlone = false;
    return 0;
}

LRESULT OnMouseActivate(Window* window, WPARAM topLevel, LPARAM lParam)
{
    // The parent is asked first and a nonzero answer stands. A parent that hands the message on
    // asks its own parent in turn, so an outer window can refuse activation for those inside it.
    if (Window* parent = window->IsChild() ? ParentOf(window) : nullptr)
        if (LRESULT answer = SendTo(parent, WM_MOUSEACTIVATE, topLevel, lParam))
            return answer;
    return MA_ACTIVATE;
}

int ScrollBarOf(LRESULT hit) { return hit == HTVSCROLL ? SB_VERT : SB_HORZ; }

LRESULT OnNcLButtonDown(Window* window, LRESULT hit, POINT screen)
{
    // The point is packed as two 16-bit words, which ScreenPointOf reads back as signed.
    const LPARAM at = MakeLParam(WORD(screen.x), WORD(screen.y));
    switch (hit) {
    case HTVSCROLL:
    case HTHSCROLL: BeginScrollTracking(window, ScrollBarOf(hit), screen); return 0;
    case HTMINBUTTON:
    case HTMAXBUTTON: TrackCaptionBox(window->hwnd, hit); return 0;
    case HTSYSMENU: return SendTo(window, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, at);
    case HTMENU: return SendTo(window, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, at);
    case HTCAPTION: return SendTo(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, at);
    // The eight border codes are consecutive, from HTLEFT at 10 to HTBOTTOMRIGHT at 17, so HTTOP
    // at 12 gives 3. A window without WS_THICKFRAME ignores the press.
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // SC_SIZE carries the border: 1 (left) to 8 (bottom right).
        if (window->style & WS_THICKFRAME)
            return SendTo(window, WM_SYSCOMMAND, WPARAM(SC_SIZE + (hit - HTLEFT + 1)), at);
        return 0;
    // The size box acts as the bottom right corner, which is border 8.
    case HTGROWBOX:
        if (window->style & WS_THICKFRAME)
            return SendTo(window, WM_SYSCOMMAND, WPARAM(SC_SIZE + 8), at);
        return 0;
    default: return 0;
    }
}

LRESULT OnNcLButtonDblClk(Window* window, LRESULT hit, POINT screen)
{
    switch (hit) {
    case HTCAPTION:
        // A double click on the caption switches between maximised and restored, and is ignored
        // for children and for windows without a maximise box.
        if ((window->style & WS_MAXIMIZEBOX) && !window->IsChild())
            return SendTo(window, WM_SYSCOMMAND, (window->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0);
        return 0;
    case HTSYSMENU: return SendTo(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Elsewhere the second click of a quick pair counts as a plain press, so fast clicks on a
    // scroll bar are not lost.
    default: return OnNcLButtonDown(window, hit, screen);
    }
}

// The words are signed because screen points can be negative: 0xFFF6 means -10.
POINT ScreenPointOf(LPARAM lParam) { return {SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam))}; }

} // namespace

void SetNonClientPainter(NonClientPainter painter) { g_nonClientPainter = painter; }
void SetSystemCommandHandler(SystemCommandHandler handler) { g_systemCommandHandler = handler; }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A handle that is no longer live gets 0 for whatever message comes.
    Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    switch (msg) {
    case WM_NCCREATE: return OnNcCreate(window, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_NCCALCSIZE: return OnNcCalcSize(window, reinterpret_cast<RECT*>(lParam));
    case WM_NCHITTEST: return DefaultHitTest(window, ScreenPointOf(lParam));
    case WM_NCPAINT:
        if (g_nonClientPainter)
            g_nonClientPainter(hwnd);
        return 0;
    case WM_NCACTIVATE:
        window->frameActive = wParam != 0;
        MarkFrameDue(window);
        // TRUE lets the change of activation go ahead.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // If painting cannot begin, the window is validated all the same; left due, it would be
        // found for painting again and again.
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        else
            ValidateRect(hwnd, nullptr);
        return 0;
    }
    case WM_ERASEBKGND: return OnEraseBackground(window, HDC(wParam));
    case WM_SETTEXT: return OnSetText(window, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return OnGetText(window, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return LRESULT(window->text.size());
    case WM_GETLONGTEXT: {
        // OnGetText counts in int, so a larger size is cut to INT32_MAX rather than turning
        // negative.
        const auto* request = reinterpret_cast<const LongTextBuffer*>(lParam);
        return request ? OnGetText(window, int(std::min<size_t>(request->size, INT32_MAX)), request->buffer) : 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(window, wParam, lParam);
    case WM_SYSKEYUP: return OnSysKeyUp(window, wParam);
    case WM_SYSCHAR:
        // The menu is reached through the typed character here, so releasing Alt afterwards must
        // not open it again.
        g_altAlone = false;
        return SendMessage(RootOf(window), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
    case WM_KEYDOWN: g_altAlone = false; return 0;
    case WM_MOUSEACTIVATE: return OnMouseActivate(window, wParam, lParam);
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimised, and it then does not take the focus.
        if (wParam != WA_INACTIVE && !HiWord(uint64_t(lParam)))
            SetFocus(hwnd);
        return 0;
    case WM_SETREDRAW: SetRedraw(window, wParam != 0); return 0;
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CTLCOLOR: return OnCtlColor(HDC(wParam), HiWord(uint64_t(lParam)));
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_CANCELMODE:
        EndMenuLoop();
        EndScrollTracking(hwnd);
        // The capture may belong to another window, which keeps it.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_VKEYTOITEM:
    // The answer -1 tells a list box to carry out its own default action for the key.
    case WM_CHARTOITEM: return -1;
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(window, LRESULT(wParam), ScreenPointOf(lParam));
    case WM_NCLBUTTONDBLCLK: return OnNcLButtonDblClk(window, LRESULT(wParam), ScreenPointOf(lParam));
    // A wheel that turns over a window that does not scroll is for the one
    // that holds it.
    case WM_MOUSEWHEEL:
        // A parent that does not handle the wheel passes it on from here as well, so it climbs
        // until a window takes it or there is no parent left.
        if (window->parent)
            return SendMessage(window->parent, msg, wParam, lParam);
        return 0;
    default: return 0;
    }
}
