#pragma once
// Small rectangle arithmetic and the coordinate conversions of the window
// tree, for the window manager's own use.

#include "platform/types.h"
#include "user/window.h"

namespace platform::user {

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
inline bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
RECT Intersect(const RECT& a, const RECT& b); // empty rectangles come back as {0,0,0,0}
RECT Union(const RECT& a, const RECT& b);     // an empty side is ignored
// `from` minus `cut`, where the rest is still one rectangle; else `from`.
RECT Subtract(const RECT& from, const RECT& cut);

// Screen positions of a window's outer and client top-left corners.
POINT WindowScreenOrigin(const Window* window);
POINT ClientScreenOrigin(const Window* window);
RECT ClientRectLocal(const Window* window); // 0, 0, width, height
// The window's rectangles in its top-level window's surface.
RECT ClientInSurface(const Window* window);
RECT WindowInSurface(const Window* window);
// What of the client area can be seen through its ancestors' client areas,
// in surface coordinates (empty when nothing).
RECT VisibleClientInSurface(const Window* window);
RECT VisibleWindowInSurface(const Window* window);

// The window that takes the mouse at a screen point inside a top-level
// window: the child-most shown and enabled one (nullptr when the top-level
// window itself is disabled).
Window* WindowForMouseAt(Window* topLevel, POINT screen);

} // namespace platform::user
