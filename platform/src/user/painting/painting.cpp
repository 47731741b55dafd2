/*
 * Records what each window still has to repaint and turns it into WM_PAINT, WM_NCPAINT and
 * WM_ERASEBKGND messages. Invalidating grows a window's update rectangle and passes the covered
 * part down to visible children; validating shrinks it again. The pending state is met in two
 * ways: FindWindowToPaint picks one window for its caller, and PaintNow sends the messages at
 * once. Code that makes a window due must also set g_paintMaybeDue, or the scan returns before it
 * looks.
 */
#include "user/painting/painting.h"

#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/painting/device_contexts.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

// Set whenever anything may have become due for painting; cleared by a scan
// that found nothing, so an idle queue does not walk every window each time.
bool g_paintMaybeDue = false;

// Both rectangles are in the parent's coordinates, so they are equal exactly when nothing
// surrounds the client area.
bool HasFrame(const Window* window) { return !Same(window->windowRect, window->clientRect); }

Window* FindInSubtree(Window* window)
{
    // This ends the walk for the whole subtree, since CanPaint of a descendant would fail on the
    // same ancestor.
    if (!CanPaint(window))
        return nullptr;
    if (NeedsPaint(window))
        return window;
    for (HWND child : window->children)
        if (Window* c = LiveWindow(child))
            if (Window* found = FindInSubtree(c))
                return found;
    return nullptr;
}

} // namespace

void InvalidateClient(Window* window, const RECT* rect, bool erase, Children children)
{
    RECT client = ClientRectLocal(window);
    // A rectangle wholly outside the client area changes nothing, not even the erase flag.
    RECT r = rect ? Intersect(*rect, client) : client;
    if (Empty(r))
        return;
    // The union is a bounding box: {0,0,10,10} and {90,90,100,100} make {0,0,100,100}.
    window->updateRect = Union(window->updateRect, r);
    window->eraseDue = window->eraseDue || erase;
    g_paintMaybeDue = true;
    if (children == Children::Leave)
        return;
    for (HWND hwnd : window->children) {
        Window* child = LiveWindow(hwnd);
        if (!child || !(child->style & WS_VISIBLE))
            continue;
        RECT overlap = Intersect(r, child->windowRect);
        if (Empty(overlap))
            continue;
        // The child's frame is due when the overlap reaches past its client area. With a child
        // window at {10,10,110,60}, its client area at {12,12,108,58} and r {0,0,20,20}, the
        // overlap {10,10,20,20} is cut to {12,12,20,20}, which differs.
        if (HasFrame(child) && !Same(Intersect(overlap, child->clientRect), overlap))
            child->ncPaintDue = true;
        RECT inChild = Intersect(overlap, child->clientRect);
        if (!Empty(inChild)) {
            // Each level works in its own client coordinates: {12,12,20,20} in a child whose
            // client area starts at 12,12 becomes {0,0,8,8}.
            inChild = Offset(inChild, -child->clientRect.left, -child->clientRect.top);
            InvalidateClient(child, &inChild, erase);
        }
    }
}

void InvalidateEverything(Window* window)
{
    // InvalidateClient marks the frames of children but not that of the window it is called for,
    // so that one is marked here.
    MarkFrameDue(window);
    InvalidateClient(window, nullptr, true);
}

void InvalidateParentArea(Window* window, const RECT& rectInParent)
{
    if (Window* parent = ParentOf(window))
        InvalidateClient(parent, &rectInParent, true);
}

void MarkFrameDue(Window* window)
{
    if (HasFrame(window)) {
        window->ncPaintDue = true;
        g_paintMaybeDue = true;
    }
}

void ValidateClient(Window* window, const RECT* rect)
{
    if (!rect) {
        window->updateRect = {};
        window->internalPaint = false;
    } else {
        // The result is again a single rectangle, so a hole in its middle cannot be recorded.
        // Unlike a null rectangle, this leaves internalPaint set.
        window->updateRect = Subtract(window->updateRect, *rect);
    }
    if (Empty(window->updateRect)) {
        window->updateRect = {};
        window->eraseDue = false;
    }
}

bool NeedsPaint(const Window* window)
{
    return !Empty(window->updateRect) || window->ncPaintDue || window->internalPaint;
}

// A window switched off by WM_SETREDRAW paints as a hidden one does: not at
// all, and its children with it; what became due meanwhile waits.
bool CanPaint(const Window* window)
{
    for (const Window* w = window; w; w = ParentOf(w))
        if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !w->redraw)
            return false;
    return window != nullptr;
}

void SetRedraw(Window* window, bool on)
{
    if (window->redraw == on)
        return;
    window->redraw = on;
    // The scan for work may have passed over it while it was off.
    if (on)
        g_paintMaybeDue = true;
}

// A search under a filter leaves the flag set, as finding nothing in one subtree says nothing
// about the other windows. A hit leaves it set too, since more may wait.
Window* FindWindowToPaint(HWND filter)
{
    if (!g_paintMaybeDue)
        return nullptr;
    if (filter) {
        Window* window = LiveWindow(filter);
        return window ? FindInSubtree(window) : nullptr;
    }
    for (HWND hwnd : TopLevelList())
        if (Window* window = LiveWindow(hwnd))
            if (Window* found = FindInSubtree(window))
                return found;
    // Windows that cannot paint were passed over with their work still pending, so whatever makes
    // one paintable again has to set the flag.
    g_paintMaybeDue = false;
    return nullptr;
}

bool FirstFramePending()
{
    for (HWND hwnd : TopLevelList()) {
        Window* window = LiveWindow(hwnd);
        if (!window || window->presented || !window->hasNative || !window->surface || !CanPaint(window))
            continue;
        // Pixels already drawn but not presented count as pending, and so does painting not yet
        // done.
        if (!window->dirty.empty() || (g_paintMaybeDue && FindInSubtree(window)))
            return true;
    }
    return false;
}

void PaintFrameOnly(Window* window)
{
    // Cleared before the send, so a frame marked due again by the procedure stays due.
    window->ncPaintDue = false;
    SendTo(window, WM_NCPAINT, 1, 0);
}

void PaintNow(Window* window, bool withChildren)
{
    if (!CanPaint(window))
        return;
    // The procedure may destroy its own window, so the hold is asked before the children are read.
    WindowHold hold(window);
    if (!Empty(window->updateRect) || window->internalPaint)
        SendTo(window, WM_PAINT, 0, 0);
    else if (window->ncPaintDue)
        PaintFrameOnly(window);
    if (!withChildren || !hold.Alive())
        return;
    // Painting a child can create or destroy windows, so the loop runs over a copy and looks each
    // handle up again.
    std::vector<HWND> children = window->children;
    for (HWND hwnd : children)
        if (Window* child = LiveWindow(hwnd))
            PaintNow(child, true);
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// With no window given, rect and erase are ignored and all top-level windows are invalidated
// whole, with erasing.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (hwnd == 0) {
        for (HWND top : std::vector<HWND>(TopLevelList()))
            if (Window* window = LiveWindow(top))
                InvalidateEverything(window);
        return;
    }
    if (Window* window = LiveWindow(hwnd))
        InvalidateClient(window, rect, erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect)
{
    if (Window* window = LiveWindow(hwnd))
        ValidateClient(window, rect);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->updateRect;
    if (Empty(window->updateRect))
        return FALSE;
    if (erase && window->eraseDue) {
        // Cleared before the send, so an invalidation made while erasing can ask for another
        // erase. The update rectangle stays for WM_PAINT.
        window->eraseDue = false;
        RECT update = window->updateRect;
        HDC hdc = MakeWindowDc(window, DcArea::Client, &update);
        SendTo(window, WM_ERASEBKGND, hdc, 0);
        FreeWindowDc(hdc);
    }
    return TRUE;
}

void UpdateWindow(HWND hwnd)
{
    if (Window* window = LiveWindow(hwnd))
        PaintNow(window, true);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, UINT flags)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return FALSE;
    WindowHold hold(window);
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME)
            MarkFrameDue(window);
        InvalidateClient(window, rect, (flags & RDW_ERASE) != 0,
                         (flags & RDW_NOCHILDREN) ? Children::Leave : Children::Include);
    }
    if (flags & RDW_INTERNALPAINT) {
        window->internalPaint = true;
        g_paintMaybeDue = true;
    }
    // Validation follows invalidation, so with both flags given the rectangle ends up valid.
    if (flags & RDW_VALIDATE) {
        ValidateClient(window, rect);
        if (flags & RDW_NOFRAME)
            window->ncPaintDue = false;
    }
    if (flags & RDW_NOINTERNALPAINT)
        window->internalPaint = false;
    if (flags & RDW_NOERASE)
        window->eraseDue = false;
    // RDW_UPDATENOW takes precedence over RDW_ERASENOW, which sends the erase alone and leaves the
    // painting for later.
    if (flags & RDW_UPDATENOW)
        PaintNow(window, !(flags & RDW_NOCHILDREN));
    else if ((flags & RDW_ERASENOW) && window->eraseDue && hold.Alive())
        GetUpdateRect(hwnd, nullptr, TRUE);
    return TRUE;
}
