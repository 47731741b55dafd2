#pragma once
// Small rectangle arithmetic and the coordinate conversions of the window
// tree, for the window manager's own use.

#include "platform/types.h"
#include "user/windows/window.h"

#include <algorithm>
#include <cstdint>

namespace platform::user {

// Window edges live in the 16-bit coordinates of the API. Sizes and places
// that come from outside (a caller, a procedure's answer) are brought within
// them before they reach a window record, so the arithmetic on records never
// overflows.
constexpr int MinCoordinate = -32768;
constexpr int MaxCoordinate = 32767;
inline int ClampCoordinate(int64_t v) { return int(std::clamp<int64_t>(v, MinCoordinate, MaxCoordinate)); }
// The rectangle at (x, y) of that size, within the coordinates: the corner
// is brought in first, then the size is cut so the far edges stay in too.
inline RECT PlacedRect(int64_t x, int64_t y, int64_t width, int64_t height)
{
    const int left = ClampCoordinate(x), top = ClampCoordinate(y);
    return {left, top, ClampCoordinate(left + std::max<int64_t>(width, 0)),
            ClampCoordinate(top + std::max<int64_t>(height, 0))};
}
inline RECT ClampedRect(const RECT& r)
{
    const int left = ClampCoordinate(r.left), top = ClampCoordinate(r.top);
    return {left, top, std::max(left, ClampCoordinate(r.right)), std::max(top, ClampCoordinate(r.bottom))};
}

// Width, height and offsets are worked out wide and saturate, so that even a
// rectangle from outside the coordinates gives a defined answer.
inline int Saturated(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
inline int Width(const RECT& r) { return Saturated(int64_t(r.right) - r.left); }
inline int Height(const RECT& r) { return Saturated(int64_t(r.bottom) - r.top); }
inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
inline bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline RECT Offset(RECT r, int dx, int dy)
{
    return {Saturated(int64_t(r.left) + dx), Saturated(int64_t(r.top) + dy), Saturated(int64_t(r.right) + dx),
            Saturated(int64_t(r.bottom) + dy)};
}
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
