// The rectangle utilities of the API. Right and bottom are exclusive: a
// rectangle whose right is not beyond its left, or whose bottom is not below
// its top, is empty.

#include "gdi/rect_math.h"
#include "platform/gdi.h"

using namespace platform::gdi;

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect)
{
    if (!rect)
        return FALSE;
    *rect = RECT{};
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect) ? TRUE : FALSE; }

BOOL PtInRect(const RECT* rect, POINT point) { return rect && Contains(*rect, point.x, point.y) ? TRUE : FALSE; }

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = Offset(*rect, dx, dy);
    return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->top -= dy;
    rect->right += dx;
    rect->bottom += dy;
    return TRUE;
}

// Answers FALSE, with an empty result, when the two do not overlap.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    *out = Intersect(*a, *b);
    return Empty(*out) ? FALSE : TRUE;
}

// An empty rectangle adds nothing to the union.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    bool aEmpty = Empty(*a);
    bool bEmpty = Empty(*b);
    if (aEmpty && bEmpty)
        *out = RECT{};
    else if (aEmpty)
        *out = *b;
    else if (bEmpty)
        *out = *a;
    else
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    return Empty(*out) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom
               ? TRUE
               : FALSE;
}
