/*
 * Carries out the show commands of callers and the state changes the desktop reports for native
 * windows; both meet in ChangeState. It brings the state, the style bits and the kept normal
 * rectangle into step before a single PlaceWindow call makes the change. Messages sent on the way
 * may destroy the window, so a WindowHold spans them and is asked whether the window is still
 * alive before work goes on. Changes that came from the desktop are marked, so that the state is
 * not sent back to the backend.
 */
#include "user/windows/show_window.h"

#include "core/subsystems.h"
#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/messages/send_message.h"
#include "user/windows/geometry.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

InputSink::State NativeState(ShowState state)
{
    switch (state) {
    case ShowState::Minimized: return InputSink::State::Minimized;
    case ShowState::Maximized: return InputSink::State::Maximized;
    default: return InputSink::State::Normal;
    }
}

// Where a minimised window sits: an icon at the screen's bottom left.
RECT IconRect()
{
    // With a screen 600 high and icons of 32 by 32 this gives {0, 568, 32, 600}.
    int cy = GetSystemMetrics(SM_CYSCREEN);
    return {0, cy - GetSystemMetrics(SM_CYICON), GetSystemMetrics(SM_CXICON), cy};
}

// A maximised window's border lies just outside the screen (or the place the
// desktop gives it): the caption, the menu and the client area fill it.
RECT FrameOutside(const Window* window)
{
    const Insets frame = FrameInsets(window->style, window->exStyle);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

RECT Inflated(const RECT& r, const RECT& by)
{
    return {r.left - by.left, r.top - by.top, r.right + by.right, r.bottom + by.bottom};
}

RECT MaximizedRect(Window* window)
{
    const RECT frame = FrameOutside(window);
    MINMAXINFO mmi;
    // On an 800 by 600 screen with a frame of 4 on each side, the proposal is 808 by 608 at (-4,
    // -4), which puts just the frame outside the screen. The procedure may change it; only the
    // maximum size and position are read back.
    mmi.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN) + frame.left + frame.right,
                     GetSystemMetrics(SM_CYSCREEN) + frame.top + frame.bottom};
    mmi.ptMaxPosition = {-frame.left, -frame.top};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    SendTo(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
            mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

// WM_SHOWWINDOW goes only to a window that is hidden now, so showing a visible one again does not
// repeat it. False means the procedure destroyed the window and the caller must stop.
bool SendShowWindow(Window* window, WindowHold& hold)
{
    if (!(window->style & WS_VISIBLE))
        SendTo(window, WM_SHOWWINDOW, TRUE, 0);
    return hold.Alive();
}

void Show(Window* window, bool activate)
{
    WindowHold hold(window);
    if (!SendShowWindow(window, hold))
        return;
    // The zeros are placeholders: SWP_NOMOVE and SWP_NOSIZE keep the place and size as they are.
    PlaceWindow(window, 0, 0, 0, 0, 0,
                SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
}

// Moves the window into a state: the style bits, the kept normal rectangle,
// the native window (unless the desktop made the change itself) and one
// placement that sends WM_SIZE with the state.
void ChangeState(Window* window, ShowState target, RECT rect, bool show, bool activate, bool fromNative)
{
    WindowHold hold(window);
    if (show && !SendShowWindow(window, hold))
        return;
    // Saved only on leaving the normal state. On the way from maximised to minimised the window's
    // rectangle is the maximised one, and keeping that would lose the size to restore to.
    if (window->state == ShowState::Normal && target != ShowState::Normal)
        window->normalRect = window->windowRect;
    // ShowWindow reads this while the window is minimised, to choose between going back to
    // maximised and going back to normalRect.
    if (target == ShowState::Minimized)
        window->restoreToMaximized = window->state == ShowState::Maximized;
    window->state = target;
    // Both bits are cleared first, so at most one is set afterwards. IsIconic and IsZoomed answer
    // from these bits, and a procedure called during the placement below already finds the new
    // state.
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (target == ShowState::Minimized)
        window->style |= WS_MINIMIZE;
    if (target == ShowState::Maximized)
        window->style |= WS_MAXIMIZE;

    UINT flags = SWP_NOZORDER | SWP_FRAMECHANGED | (show ? SWP_SHOWWINDOW : 0) | (activate ? 0 : SWP_NOACTIVATE);
    const bool native = window->hasNative && !window->parent;
    // A minimised native window keeps its place on the desktop; only our
    // record of it becomes an icon.
    if (fromNative || target == ShowState::Minimized)
        flags |= SWP_FROMNATIVE;
    if (native)
        CurrentBackend().SetNativeFrameOutside(window->hwnd,
                                               target == ShowState::Maximized ? FrameOutside(window) : RECT{});
    if (native && !fromNative && target != ShowState::Maximized)
        CurrentBackend().SetNativeState(window->hwnd, NativeState(target));
    PlaceWindow(window, 0, rect.left, rect.top, Width(rect), Height(rect), flags);
    // The placement sends messages that may destroy the window, hence the question to the hold
    // before its handle goes to the backend. The other two states were passed on before the
    // placement.
    if (hold.Alive() && native && !fromNative && target == ShowState::Maximized)
        CurrentBackend().SetNativeState(window->hwnd, NativeState(target));
}

} // namespace

void ApplyNativeGeometry(Window* window, const RECT& screenRect, InputSink::State state)
{
    // The desktop has made the change already, so the placement must neither activate the window
    // nor alter the z-order, and it carries the mark of a native change.
    const UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FROMNATIVE;
    switch (state) {
    case InputSink::State::Minimized:
        if (window->state != ShowState::Minimized)
            ChangeState(window, ShowState::Minimized, IconRect(), false, false, true);
        break;
    case InputSink::State::Maximized: {
        // The record's outer rectangle includes the border that lies outside the reported one:
        // {0,0,800,600} with a frame of 4 becomes {-4,-4,804,604}.
        const RECT rect = Inflated(screenRect, FrameOutside(window));
        if (window->state != ShowState::Maximized)
            ChangeState(window, ShowState::Maximized, rect, false, false, true);
        else
            PlaceWindow(window, 0, rect.left, rect.top, Width(rect), Height(rect), quiet);
        break;
    }
    case InputSink::State::Normal:
        if (window->state != ShowState::Normal)
            ChangeState(window, ShowState::Normal, screenRect, false, false, true);
        else
            PlaceWindow(window, 0, screenRect.left, screenRect.top, Width(screenRect), Height(screenRect), quiet);
        break;
    }
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// The answer is whether the window was visible before the call, not whether the command succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    Window* window = LiveWindow(hwnd);
    if (!window || hwnd == DesktopHwnd() || window->life == Life::Dead)
        return FALSE;
    WindowHold hold(window);
    const BOOL wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        SendTo(window, WM_SHOWWINDOW, FALSE, 0);
        if (hold.Alive())
            PlaceWindow(window, 0, 0, 0, 0, 0,
                        SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // An icon is only shown again here. Going through ChangeState a second time would
        // overwrite restoreToMaximized with false.
        if (window->state == ShowState::Minimized)
            Show(window, command == SW_SHOWMINIMIZED);
        else
            ChangeState(window, ShowState::Minimized, IconRect(), true, command == SW_SHOWMINIMIZED, false);
        break;
    case SW_SHOWMAXIMIZED:
        if (window->state == ShowState::Maximized)
            Show(window, true);
        else
            ChangeState(window, ShowState::Maximized, MaximizedRect(window), true, true, false);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE: {
        bool activate = command != SW_SHOWNOACTIVATE;
        if (window->state == ShowState::Normal)
            Show(window, activate);
        else if (window->state == ShowState::Minimized && window->restoreToMaximized)
            ChangeState(window, ShowState::Maximized, MaximizedRect(window), true, activate, false);
        else
            ChangeState(window, ShowState::Normal, window->normalRect, true, activate, false);
        break;
    }
    case SW_SHOW:
    case SW_SHOWNA:
        Show(window, command == SW_SHOW);
        break;
    default:
        return wasVisible;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window && IsShownOnScreen(window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window && (window->style & WS_MAXIMIZE) ? TRUE : FALSE;
}
