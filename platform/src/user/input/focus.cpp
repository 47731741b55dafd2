/*
 * Moves the focus, the activation and the capture between windows and sends the messages that go
 * with each move. SetFocus first activates the target's top-level window through ActivateWindow,
 * and ActivateWindow in turn calls SetFocus(0) when the focus is left in another top-level window.
 * Handlers run inside SendTo and may call back into these functions, so g_state is read again
 * after a send, and WindowHold tells whether the window outlived it. The capture changes hands
 * without a message.
 */
#include "user/input/focus.h"

#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <vector>

namespace platform::user {

namespace {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    // Remembers which WM_ACTIVATEAPP went out last, so that moving the activation between the
    // program's own windows sends none.
    bool appActive = false;
};

FocusState g_state;

// The other window's handle goes in the low word and the minimized flag of the receiving window in
// the high word.
LPARAM ActivateLParam(HWND other, const Window* window)
{
    return MakeLParam(other, (window->style & WS_MINIMIZE) ? 1 : 0);
}

void SendActivateApp(BOOL active)
{
    // Walks a copy, because a handler may create or destroy windows; a handle that died meanwhile
    // is skipped by the lookup.
    for (HWND hwnd : std::vector<HWND>(TopLevelList()))
        if (Window* window = LiveWindow(hwnd))
            SendTo(window, WM_ACTIVATEAPP, WPARAM(active), 0);
}

bool CanBeActivated(const Window* window, const Window* leaving)
{
    // Windows inside the leaving one are ruled out too, since they go away with it.
    return window != leaving && (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED) &&
           window->life == Life::Alive && !IsDescendant(leaving, window);
}

// The window that takes the activation from one that goes away: its owner if
// it can, else the topmost window that can.
Window* Successor(Window* leaving)
{
    if (Window* owner = leaving->owner ? LiveWindow(leaving->owner) : nullptr)
        if (CanBeActivated(owner, leaving))
            return owner;
    for (HWND hwnd : TopLevelList()) {
        Window* window = LiveWindow(hwnd);
        // A window owned by the leaving one is passed over as its successor.
        if (window && CanBeActivated(window, leaving) && window->owner != leaving->hwnd)
            return window;
    }
    return nullptr;
}

bool IsOwnedBy(const Window* window, const Window* owner)
{
    // Follows the whole owner chain: a message box owned by a dialog that the main window owns
    // counts as owned by the main window. A dead owner ends the walk.
    for (const Window* w = window; w && w->owner; w = LiveWindow(w->owner))
        if (w->owner == owner->hwnd)
            return true;
    return false;
}

// Only sends the messages; callers change g_state.active beforehand, so a handler that asks for
// the active window no longer gets this one.
void DeactivateOnly(Window* window, HWND next)
{
    SendTo(window, WM_NCACTIVATE, FALSE, 0);
    SendTo(window, WM_ACTIVATE, WA_INACTIVE, ActivateLParam(next, window));
}

} // namespace

HWND FocusHwnd() { return g_state.focus; }
HWND ActiveHwnd() { return g_state.active; }
HWND CaptureHwnd() { return g_state.capture; }

void ActivateWindow(Window* window, WPARAM how)
{
    // A child may be passed in; its top-level window is what becomes active.
    window = TopLevelOf(window);
    if (!window || window->hwnd == DesktopHwnd() || window->hwnd == g_state.active)
        return;
    WindowHold hold(window);
    HWND old = g_state.active;
    g_state.active = window->hwnd;
    if (Window* previous = LiveWindow(old))
        DeactivateOnly(previous, window->hwnd);
    // The old window's handlers may have destroyed this window or activated another; the later
    // choice stands and the rest is skipped.
    if (!hold.Alive() || g_state.active != window->hwnd)
        return;
    if (!g_state.appActive) {
        g_state.appActive = true;
        SendActivateApp(TRUE);
    }
    // Changes the stacking order only; SWP_NOACTIVATE keeps the placement from asking for another
    // activation.
    PlaceWindow(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!hold.Alive())
        return;
    SendTo(window, WM_NCACTIVATE, TRUE, 0);
    SendTo(window, WM_ACTIVATE, how, ActivateLParam(old, window));
    // A focus left behind in the window that lost the activation goes.
    Window* focus = LiveWindow(g_state.focus);
    if (hold.Alive() && g_state.active == window->hwnd && focus && TopLevelOf(focus) != window)
        SetFocus(0);
}

void DeactivateApp()
{
    HWND old = g_state.active;
    // Cleared before the messages go out, so that a window activated by a handler can be told
    // apart below.
    g_state.active = 0;
    if (Window* previous = LiveWindow(old))
        DeactivateOnly(previous, 0);
    if (g_state.appActive) {
        g_state.appActive = false;
        SendActivateApp(FALSE);
    }
    // If a handler activated a window again, the focus is left to that activation.
    if (g_state.focus && !g_state.active)
        SetFocus(0);
}

void MoveInputAwayFrom(Window* window)
{
    WindowHold hold(window);
    auto focusInside = [&] {
        Window* focus = LiveWindow(g_state.focus);
        return focus && IsDescendant(window, focus);
    };
    // The parent is tried first, but SetFocus refuses a disabled or hidden one and leaves the
    // focus where it was; the second test then clears it.
    if (focusInside()) {
        if (Window* parent = ParentOf(window))
            SetFocus(parent->hwnd);
        if (focusInside())
            SetFocus(0);
    }
    if (Window* capture = AnyWindow(g_state.capture); capture && IsDescendant(window, capture))
        g_state.capture = 0;
    // ActivateWindow also sends the deactivation to this window, as the old active one. With no
    // successor, that has to be done here.
    if (g_state.active == window->hwnd) {
        if (Window* next = Successor(window)) {
            ActivateWindow(next, WA_ACTIVE);
        } else {
            g_state.active = 0;
            if (hold.Alive())
                DeactivateOnly(window, 0);
        }
    }
}

// Indirect ownership counts, so a dialog opened by another dialog can be found. The first match in
// the top-level list wins.
Window* EnabledPopupOf(Window* topLevel)
{
    for (HWND hwnd : TopLevelList()) {
        Window* window = LiveWindow(hwnd);
        if (window && window != topLevel && window->life == Life::Alive && (window->style & WS_VISIBLE) &&
            !(window->style & WS_DISABLED) && IsOwnedBy(window, topLevel))
            return window;
    }
    return nullptr;
}

// Clears by comparing handles and sends nothing, so it needs no live window.
void ForgetWindowInFocus(HWND hwnd)
{
    if (g_state.focus == hwnd)
        g_state.focus = 0;
    if (g_state.active == hwnd)
        g_state.active = 0;
    if (g_state.capture == hwnd)
        g_state.capture = 0;
}

void ResetFocusState() { g_state = FocusState{}; }

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND SetFocus(HWND hwnd)
{
    HWND old = g_state.focus;
    if (hwnd == 0) {
        // Here the focus is cleared before WM_KILLFOCUS, so the handler already sees no focus.
        g_state.focus = 0;
        if (Window* previous = LiveWindow(old))
            SendTo(previous, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* window = LiveWindow(hwnd);
    if (!window || hwnd == DesktopHwnd() || window->life != Life::Alive)
        return 0;
    // A refusal returns 0 and leaves the present focus untouched.
    if ((window->style & WS_DISABLED) || !IsShownOnScreen(window))
        return 0;
    if (hwnd == old)
        return old;
    WindowHold hold(window);
    if (Window* top = TopLevelOf(window); top && top->hwnd != g_state.active)
        ActivateWindow(top, WA_ACTIVE);
    if (!hold.Alive())
        return 0;
    // Activation runs handlers that may have set the focus themselves, even to this window, so the
    // earlier value may be stale.
    old = g_state.focus;
    if (hwnd == old)
        return old;
    if (Window* previous = LiveWindow(old)) {
        // The old handle stays in g_state.focus during this message; that is how a change made by
        // the handler shows up afterwards.
        SendTo(previous, WM_KILLFOCUS, hwnd, 0);
        // The handler moved the focus itself; that choice stands.
        if (g_state.focus != old || !hold.Alive())
            return old;
    }
    g_state.focus = hwnd;
    SendTo(window, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() { return g_state.focus; }

HWND SetActiveWindow(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    if (!window || hwnd == DesktopHwnd())
        return 0;
    // Read before activating, since the call returns the previously active window.
    HWND old = g_state.active;
    ActivateWindow(window, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return g_state.active; }

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return FALSE;
    BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing to change: enabling an enabled window compares true with !FALSE, which match, so no
    // message is sent.
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    WindowHold hold(window);
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // Sent after the style bit is set, so the handler already finds the window disabled.
        SendTo(window, WM_CANCELMODE, 0, 0);
        // Only a focus on this very window is cleared; one on a child stays.
        if (hold.Alive() && g_state.focus == hwnd)
            SetFocus(0);
        if (g_state.capture == hwnd)
            g_state.capture = 0;
    }
    if (hold.Alive())
        SendTo(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    // Looks at the window's own style bit only, so a child of a disabled parent can still answer
    // TRUE.
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetCapture(HWND hwnd)
{
    HWND old = g_state.capture;
    // Zero releases the capture; a dead handle leaves the holder unchanged, and the holder is
    // returned either way.
    if (hwnd == 0 || LiveWindow(hwnd))
        g_state.capture = hwnd;
    return old;
}

void ReleaseCapture() { g_state.capture = 0; }

HWND GetCapture() { return g_state.capture; }
