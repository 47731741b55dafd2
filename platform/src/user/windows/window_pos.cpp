/*
 * Moves, sizes, shows, hides and restacks windows, and keeps the native window and surface of a
 * top-level one in step. SetWindowPos, MoveWindow and BringWindowToTop all end in PlaceWindow,
 * which drops the parts of a request that change nothing, lets the window's procedure alter the
 * rest, stores the new rectangles, style and sibling order, and only then tells the backend and
 * reports the result. Messages sent on the way can destroy the window, so a WindowHold spans the
 * work and is asked whether the window is alive before it goes on. Z-order is first computed as a
 * ZPlan, without touching the real list.
 */
#include "user/windows/window_pos.h"

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/input/focus.h"
#include "user/menus/menu_popup.h"
#include "user/messages/send_message.h"
#include "user/painting/device_contexts.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_class.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cstdio>

namespace platform::user {

namespace {

bool IsTopLevel(const Window* window) { return !window->parent && window->hwnd != DesktopHwnd(); }

void TellBackendTopmost(Window* window, bool topmost)
{
    if (!window->hasNative)
        return;
    // Only a refusal to raise is reported, and once per run of the program; a refusal to lower
    // passes silently.
    if (!CurrentBackend().SetNativeTopmost(window->hwnd, topmost) && topmost) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "platform: the %s display cannot keep a window above all others; "
                                 "\"stay on top\" has no effect here\n",
                         CurrentBackend().Name());
        told = true;
    }
}

// The order of the window's sibling list, and the band of each window it
// moves, after placing it behind `insertAfter`. Owned windows move with their
// owner and stay above it.
struct ZPlan {
    // The whole sibling list as it will be, front to back, with the group already in it.
    std::vector<HWND> order;
    // The owned windows in their present order, then the window itself, so it ends up beneath
    // them.
    std::vector<HWND> group;
    // The band the group is placed in; stays false for child windows, which have no bands.
    bool topmost = false;
    bool bandChange = false; // the request names a band, so the group takes it
};

// Computes a new order from a copy of the sibling list and changes nothing, so it also serves as a
// test of whether a request has any effect. Top-level lists keep their topmost windows in front as
// one band, and the position is held to the window's side of that border.
ZPlan PlanZOrder(Window* window, HWND insertAfter, bool withOwned)
{
    ZPlan plan;
    plan.order = SiblingList(window);
    bool top = IsTopLevel(window);
    if (top && withOwned) {
        // Walking the sibling list, not the list of owned windows, keeps the owned ones in their
        // present order among themselves.
        for (HWND hwnd : plan.order)
            if (hwnd != window->hwnd)
                for (HWND owned : OwnedWindows(window))
                    if (owned == hwnd)
                        plan.group.push_back(hwnd);
    }
    plan.group.push_back(window->hwnd);
    // The group leaves the list before positions are counted, so the indexes below refer only to
    // the windows that stay.
    for (HWND hwnd : plan.group)
        plan.order.erase(std::remove(plan.order.begin(), plan.order.end(), hwnd), plan.order.end());

    plan.topmost = top && (window->exStyle & WS_EX_TOPMOST);
    plan.bandChange = top && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM);
    if (top && insertAfter == HWND_TOPMOST)
        plan.topmost = true;
    else if (top && (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM))
        plan.topmost = false;

    // Counts the topmost windows at the front. In [T1, T2, A, B], with T1 and T2 topmost, bandEnd
    // is 2: the last place for a topmost window and the first for an ordinary one.
    size_t bandEnd = 0;
    if (top)
        while (bandEnd < plan.order.size()) {
            Window* other = LiveWindow(plan.order[bandEnd]);
            if (!other || !(other->exStyle & WS_EX_TOPMOST))
                break;
            ++bandEnd;
        }
    size_t position;
    if (insertAfter == HWND_BOTTOM)
        position = plan.order.size();
    else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        position = plan.topmost || !top ? 0 : bandEnd;
    else {
        // A handle not found among the remaining siblings, such as a member of the group itself,
        // counts as a request for the front of the window's band.
        auto found = std::find(plan.order.begin(), plan.order.end(), insertAfter);
        position = found == plan.order.end() ? (plan.topmost || !top ? 0 : bandEnd)
                                             : size_t(found - plan.order.begin()) + 1;
    }
    // Keeps the border between the bands. In [T1, T2, A, B], an ordinary window placed behind T1
    // gets 1 and is moved to 2; a topmost one placed behind B gets 4 and is moved back to 2.
    if (top)
        position = plan.topmost ? std::min(position, bandEnd) : std::max(position, bandEnd);
    plan.order.insert(plan.order.begin() + long(position), plan.group.begin(), plan.group.end());
    return plan;
}

// An equal order is not enough to call a request empty: a lone window asked to become HWND_TOPMOST
// stays first in its list, yet its WS_EX_TOPMOST bit has to change.
bool PlanChangesAnything(Window* window, const ZPlan& plan)
{
    if (plan.order != SiblingList(window))
        return true;
    if (!IsTopLevel(window))
        return false;
    if (!plan.bandChange)
        return false;
    for (HWND hwnd : plan.group) {
        Window* w = LiveWindow(hwnd);
        if (w && bool(w->exStyle & WS_EX_TOPMOST) != plan.topmost)
            return true;
    }
    return false;
}

void ApplyZPlan(Window* window, const ZPlan& plan)
{
    SiblingList(window) = plan.order;
    if (!IsTopLevel(window))
        return;
    for (HWND hwnd : plan.group) {
        Window* w = LiveWindow(hwnd);
        if (!w)
            continue;
        bool was = (w->exStyle & WS_EX_TOPMOST) != 0;
        // Without a named band each window of the group keeps its own bit, so a plain restack
        // never alters WS_EX_TOPMOST.
        if (plan.bandChange && was != plan.topmost) {
            w->exStyle = plan.topmost ? (w->exStyle | WS_EX_TOPMOST) : (w->exStyle & ~WS_EX_TOPMOST);
            TellBackendTopmost(w, plan.topmost);
        }
    }
    // Raise bottom to top, so the window ends under its owned windows.
    for (auto it = plan.group.rbegin(); it != plan.group.rend(); ++it) {
        Window* w = LiveWindow(*it);
        if (w && w->hasNative && (w->style & WS_VISIBLE))
            CurrentBackend().RaiseNativeWindow(w->hwnd);
    }
}

} // namespace

// The rectangle goes out as the window's and comes back as the client area, in the same
// coordinates. An answer turned inside out becomes empty: left 40 and right 10 give right 40. The
// procedure may destroy the window meanwhile, so callers must check before using it again.
RECT CalcClientRect(Window* window, const RECT& windowRect)
{
    RECT r = windowRect;
    SendTo(window, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

namespace {

// A popup menu must leave the keyboard with the window whose menu it is;
// other popups (dialogs, message boxes) take it like any window.
NativeWindowKind NativeKindOf(const Window* window)
{
    // Asked first, because a menu popup that also has WS_POPUP would otherwise count as a dialog.
    if (IsMenuPopupWindow(window->hwnd))
        return NativeWindowKind::Menu;
    return (window->style & WS_POPUP) ? NativeWindowKind::Dialog : NativeWindowKind::Normal;
}

} // namespace

// Children get neither a surface nor a native window of their own. If the backend fails, hasNative
// stays false and the later native calls are skipped, while the surface remains.
void CreateNativeFor(Window* window)
{
    if (!IsTopLevel(window))
        return;
    window->surface = std::make_unique<Surface>(std::max(0, Width(window->windowRect)),
                                                std::max(0, Height(window->windowRect)));
    const NativeWindowKind kind = NativeKindOf(window);
    window->hasNative =
        CurrentBackend().CreateNativeWindow(window->hwnd, window->windowRect, window->text.c_str(), kind);
    // An owned window (a dialog, a message box) is tied to its owner on the
    // desktop; a menu needs no tie, it is above everything.
    if (window->hasNative && kind != NativeWindowKind::Menu)
        if (Window* owner = LiveWindow(window->owner); owner && owner->hasNative)
            CurrentBackend().SetNativeOwner(window->hwnd, owner->hwnd);
    if (window->exStyle & WS_EX_TOPMOST)
        TellBackendTopmost(window, true);
}

// The surface goes even when there was no native window. Clearing hasNative keeps later calls from
// reaching a native window that no longer exists.
void DestroyNativeFor(Window* window)
{
    if (window->hasNative)
        CurrentBackend().DestroyNativeWindow(window->hwnd);
    window->hasNative = false;
    DropSurface(window);
}

// Answers FALSE if there is nothing to place or the window dies before the new place is stored,
// and TRUE for a request that changes nothing. Once the place is stored the answer is TRUE, even
// if activation then destroys the window.
BOOL PlaceWindow(Window* window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!window || window->hwnd == DesktopHwnd() || window->life == Life::Dead)
        return FALSE;
    WindowHold hold(window);
    // These two bits are results, worked out at the end for WM_WINDOWPOSCHANGED, and are not taken
    // from the caller.
    flags &= ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    bool top = IsTopLevel(window);

    // Turns each part of the request that would change nothing into its "no" flag. For a window at
    // (10, 20), a move to (10, 20) becomes SWP_NOMOVE. It runs again after WM_WINDOWPOSCHANGING,
    // whose handler may have changed both the request and the window.
    auto normalize = [&](UINT f) {
        const RECT& cur = window->windowRect;
        if (!(f & SWP_NOMOVE) && x == cur.left && y == cur.top)
            f |= SWP_NOMOVE;
        if (!(f & SWP_NOSIZE) && cx == Width(cur) && cy == Height(cur))
            f |= SWP_NOSIZE;
        bool visible = (window->style & WS_VISIBLE) != 0;
        if ((f & SWP_SHOWWINDOW) && visible)
            f &= ~SWP_SHOWWINDOW;
        if ((f & SWP_HIDEWINDOW) && (!visible || (f & SWP_SHOWWINDOW)))
            f &= ~SWP_HIDEWINDOW;
        if (!(f & SWP_NOZORDER) && !PlanChangesAnything(window, PlanZOrder(window, insertAfter, !(f & SWP_NOOWNERZORDER))))
            f |= SWP_NOZORDER;
        // Uses the show and hide flags as cleaned above, so it must follow them. Children,
        // disabled windows, the active window and windows that will be hidden are not activated.
        bool willBeVisible = (visible || (f & SWP_SHOWWINDOW)) && !(f & SWP_HIDEWINDOW);
        if (!top || !willBeVisible || ActiveHwnd() == window->hwnd || (window->style & WS_DISABLED))
            f |= SWP_NOACTIVATE;
        return f;
    };
    // Places and sizes from outside are brought within the coordinates before
    // anything works with them; a field the flags say to ignore takes the
    // window's own value, so it never cuts the size of one that is used.
    auto bringWithinCoordinates = [&](UINT f) {
        const RECT& cur = window->windowRect;
        const RECT asked = PlacedRect((f & SWP_NOMOVE) ? cur.left : x, (f & SWP_NOMOVE) ? cur.top : y,
                                      (f & SWP_NOSIZE) ? Width(cur) : cx, (f & SWP_NOSIZE) ? Height(cur) : cy);
        x = asked.left;
        y = asked.top;
        cx = Width(asked);
        cy = Height(asked);
    };
    // Must come before normalize: a size that is cut back to the present one then counts as no
    // change.
    bringWithinCoordinates(flags);
    flags = normalize(flags);
    const UINT noChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // Nothing is sent for an empty request. SWP_FRAMECHANGED alone still goes on, since the client
    // area must be asked for again.
    if ((flags & noChange) == noChange && !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
        return TRUE;

    WINDOWPOS wp{window->hwnd, insertAfter, x, y, cx, cy, UINT(flags & 0x03FF)};
    // The procedure sees real values even for ignored fields. If it clears SWP_NOMOVE but leaves x
    // and y alone, the window stays where it is.
    if (flags & SWP_NOMOVE) {
        wp.x = window->windowRect.left;
        wp.y = window->windowRect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = Width(window->windowRect);
        wp.cy = Height(window->windowRect);
    }
    SendTo(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!hold.Alive())
        return FALSE;
    // The procedure may have changed the request.
    insertAfter = wp.hwndInsertAfter;
    x = wp.x;
    y = wp.y;
    cx = wp.cx;
    cy = wp.cy;
    // SWP_FROMNATIVE is taken from the caller's flags and not from the message, so a procedure
    // that rewrites wp.flags cannot lose it.
    flags = (wp.flags & 0x03FF) | (flags & SWP_FROMNATIVE);
    bringWithinCoordinates(flags);
    flags = normalize(flags);

    // Read only now, because the procedure may have placed the window itself while handling the
    // message.
    const RECT oldWindow = window->windowRect;
    const RECT oldClient = window->clientRect;
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool sized = !(flags & SWP_NOSIZE);
    const bool moved = !(flags & SWP_NOMOVE);
    const RECT newWindow = PlacedRect(moved ? x : oldWindow.left, moved ? y : oldWindow.top,
                                      sized ? cx : Width(oldWindow), sized ? cy : Height(oldWindow));
    // A plain move carries the client area along without WM_NCCALCSIZE: from (100, 100) to (150,
    // 130), a client corner at (104, 120) goes to (154, 150). A new size or SWP_FRAMECHANGED asks
    // the procedure instead.
    RECT newClient = Offset(oldClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    if (sized || (flags & SWP_FRAMECHANGED))
        newClient = CalcClientRect(window, newWindow);
    if (!hold.Alive())
        return FALSE;
    // The frame's answer is from outside too, as it is at creation.
    newClient = ClampedRect(newClient);

    // Planned afresh, since the messages sent above may have changed the sibling list.
    if (!(flags & SWP_NOZORDER))
        ApplyZPlan(window, PlanZOrder(window, insertAfter, !(flags & SWP_NOOWNERZORDER)));

    const bool redraw = !(flags & SWP_NOREDRAW);
    // What the window covered before, in the parent, is uncovered now.
    if (!top && wasVisible && redraw && (moved || sized || (flags & SWP_HIDEWINDOW)))
        InvalidateParentArea(window, oldWindow);

    window->windowRect = newWindow;
    window->clientRect = newClient;
    if (flags & SWP_SHOWWINDOW)
        window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        window->style &= ~WS_VISIBLE;
    const bool visible = (window->style & WS_VISIBLE) != 0;

    // ResizeSurface is given only the window, so windowRect must already hold the new size.
    if (top && window->surface && sized)
        ResizeSurface(window);
    if (visible && redraw) {
        // A top-level window that only moves or is restacked is not repainted, as it has a surface
        // of its own; a child is.
        bool frameChanged = sized || (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW));
        if (frameChanged || (!top && (moved || !(flags & SWP_NOZORDER))))
            InvalidateEverything(window);
    }

    if (top && window->hasNative) {
        Backend& backend = CurrentBackend();
        // The native window is moved before it is shown, so it appears in its new place. With
        // SWP_FROMNATIVE it is not moved again.
        if ((moved || sized) && !(flags & SWP_FROMNATIVE))
            backend.MoveNativeWindow(window->hwnd, window->windowRect);
        if (flags & SWP_SHOWWINDOW)
            backend.ShowNativeWindow(window->hwnd, true);
        if (flags & SWP_HIDEWINDOW)
            backend.ShowNativeWindow(window->hwnd, false);
    }

    // Comes after the style and rectangles are stored, so code run by the change of focus or
    // activation finds the window in its new state.
    if (flags & SWP_HIDEWINDOW)
        MoveInputAwayFrom(window);
    else if (!(flags & SWP_NOACTIVATE))
        ActivateWindow(window, WA_ACTIVE);
    if (!hold.Alive())
        return TRUE;

    POINT oldOrigin{oldClient.left, oldClient.top};
    UINT changed = flags & 0x03FF;
    // Tells the receiver what became of the client area: after a plain move its size is the same,
    // so only SWP_NOCLIENTSIZE is added.
    if (oldOrigin.x == newClient.left && oldOrigin.y == newClient.top)
        changed |= SWP_NOCLIENTMOVE;
    if (Width(oldClient) == Width(newClient) && Height(oldClient) == Height(newClient))
        changed |= SWP_NOCLIENTSIZE;
    WINDOWPOS done{window->hwnd, insertAfter, newWindow.left, newWindow.top, Width(newWindow), Height(newWindow),
                   changed};
    SendTo(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

namespace {

// A size asked of a top-level window that the user can size (a sizing frame,
// or no popup) keeps the smallest size that creation keeps: the system's
// track size, as the window's WM_GETMINMAXINFO changes it. A minimised
// window is an icon and keeps its icon's size. The size the window already
// has is not asked about, so that a request that changes nothing sends
// nothing.
void KeepMinimumSize(Window* window, int& cx, int& cy)
{
    if (!window || window->parent || window->hwnd == DesktopHwnd() || (window->style & WS_MINIMIZE))
        return;
    if (cx == Width(window->windowRect) && cy == Height(window->windowRect))
        return;
    if (!(window->style & WS_THICKFRAME) && (window->style & WS_POPUP))
        return;
    // The procedure starts from the system's limits and may change them, but only ptMinTrackSize
    // is read back. A width of 50 against a minimum of 112 becomes 112; larger sizes are left
    // alone.
    MINMAXINFO mmi;
    const int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    mmi.ptMaxSize = {screenX, screenY};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {std::max(screenX, 32767), std::max(screenY, 32767)};
    WindowHold hold(window);
    SendTo(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!hold.Alive())
        return;
    cx = std::max(cx, mmi.ptMinTrackSize.x);
    cy = std::max(cy, mmi.ptMinTrackSize.y);
}

} // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* window = LiveWindow(hwnd);
    if (window && !(flags & SWP_NOSIZE))
        KeepMinimumSize(window, cx, cy);
    // The handle is looked up again because WM_GETMINMAXINFO may have destroyed the window;
    // PlaceWindow then gets null and answers FALSE. The mask lets only the low ten flag bits
    // through.
    return PlaceWindow(LiveWindow(hwnd), insertAfter, x, y, cx, cy, flags & 0x03FF);
}

// Keeps the z-order, so the 0 given as insertAfter is ignored, and does not activate the window.
// Without repaint, SWP_NOREDRAW suppresses the invalidation in PlaceWindow.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    KeepMinimumSize(LiveWindow(hwnd), width, height);
    return PlaceWindow(LiveWindow(hwnd), 0, x, y, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// An ordinary window comes to the front of its own band, still below the topmost ones.
// SWP_NOACTIVATE is not given, so a visible, enabled top-level window is also activated; a child
// only moves ahead of its siblings.
BOOL BringWindowToTop(HWND hwnd)
{
    return PlaceWindow(LiveWindow(hwnd), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowTopmost(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    // A child answers FALSE even with the bit set, since bands exist only among top-level windows.
    return window && !window->parent && (window->exStyle & WS_EX_TOPMOST) ? TRUE : FALSE;
}
