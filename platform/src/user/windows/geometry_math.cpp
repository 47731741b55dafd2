/*
 * Works out where windows lie on the screen and in the surface of their top-level window, and how
 * much of them can show there. Records keep their rectangles in the parent's client coordinates,
 * so a screen position is summed up the parent chain, and a surface position is that sum less the
 * root's outer corner. The visible rectangles are then cut by the ancestors' client areas and by
 * the bounds of the root.
 */
#include "user/windows/geometry.h"

#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return Empty(r) ? RECT{} : r;
}

RECT Union(const RECT& a, const RECT& b)
{
    // An empty side must not take part in the minimum and maximum below: {0,0,0,0} with
    // {50,50,60,60} would otherwise grow to {0,0,60,60}.
    if (Empty(a))
        return Empty(b) ? RECT{} : b;
    if (Empty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT Subtract(const RECT& from, const RECT& cut)
{
    RECT overlap = Intersect(from, cut);
    if (Empty(overlap))
        return from;
    if (Same(overlap, from))
        return {};
    // One rectangle is left only when the cut spans a full side and touches an edge. {0,0,100,100}
    // less {0,0,100,30} gives {0,30,100,100}; a cut of {0,40,100,60} would leave two bands, so
    // `from` comes back whole. The answer may cover too much, but never too little.
    bool fullWidth = overlap.left == from.left && overlap.right == from.right;
    bool fullHeight = overlap.top == from.top && overlap.bottom == from.bottom;
    RECT r = from;
    if (fullWidth && overlap.top == from.top)
        r.top = overlap.bottom;
    else if (fullWidth && overlap.bottom == from.bottom)
        r.bottom = overlap.top;
    else if (fullHeight && overlap.left == from.left)
        r.left = overlap.right;
    else if (fullHeight && overlap.right == from.right)
        r.right = overlap.left;
    return r;
}

POINT ClientScreenOrigin(const Window* window)
{
    POINT p{window->clientRect.left, window->clientRect.top};
    if (const Window* parent = window->parent ? AnyWindow(window->parent) : nullptr) {
        POINT base = ClientScreenOrigin(parent);
        p = {Saturated(int64_t(p.x) + base.x), Saturated(int64_t(p.y) + base.y)};
    }
    return p;
}

POINT WindowScreenOrigin(const Window* window)
{
    POINT p{window->windowRect.left, window->windowRect.top};
    if (const Window* parent = window->parent ? AnyWindow(window->parent) : nullptr) {
        // The outer corner, too, is counted from the parent's client corner, not from the parent's
        // outer one.
        POINT base = ClientScreenOrigin(parent);
        p = {Saturated(int64_t(p.x) + base.x), Saturated(int64_t(p.y) + base.y)};
    }
    return p;
}

RECT ClientRectLocal(const Window* window) { return {0, 0, Width(window->clientRect), Height(window->clientRect)}; }

namespace {

const Window* RootOf(const Window* window)
{
    while (window->parent) {
        const Window* parent = AnyWindow(window->parent);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

POINT SurfaceOrigin(const Window* window)
{
    const Window* root = RootOf(window);
    return {root->windowRect.left, root->windowRect.top};
}

} // namespace

RECT ClientInSurface(const Window* window)
{
    POINT origin = ClientScreenOrigin(window);
    POINT base = SurfaceOrigin(window);
    return Offset(ClientRectLocal(window), Saturated(int64_t(origin.x) - base.x), Saturated(int64_t(origin.y) - base.y));
}

RECT WindowInSurface(const Window* window)
{
    POINT origin = WindowScreenOrigin(window);
    POINT base = SurfaceOrigin(window);
    const int left = Saturated(int64_t(origin.x) - base.x), top = Saturated(int64_t(origin.y) - base.y);
    return {left, top, Saturated(int64_t(left) + Width(window->windowRect)),
            Saturated(int64_t(top) + Height(window->windowRect))};
}

namespace {

// Starts at the parent, so the window's own client area does not cut its frame away. The walk ends
// early once nothing is left.
RECT ClipByAncestors(const Window* window, RECT r)
{
    for (const Window* w = window->parent ? AnyWindow(window->parent) : nullptr; w && !Empty(r);
         w = w->parent ? AnyWindow(w->parent) : nullptr)
        r = Intersect(r, ClientInSurface(w));
    // A surface may be smaller than its window (it is bounded): nothing
    // outside it can be drawn or moved.
    const Window* root = RootOf(window);
    r = Intersect(r, {0, 0, Width(root->windowRect), Height(root->windowRect)});
    if (root->surface)
        r = Intersect(r, {0, 0, root->surface->width, root->surface->height});
    return r;
}

} // namespace

RECT VisibleClientInSurface(const Window* window) { return ClipByAncestors(window, ClientInSurface(window)); }
RECT VisibleWindowInSurface(const Window* window) { return ClipByAncestors(window, WindowInSurface(window)); }

} // namespace platform::user
