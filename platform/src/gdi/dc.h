#pragma once
// What the drawing calls share about device contexts: finding one, and the
// target a call draws into (surface, clip and the logical-to-surface offset).

#include "gdi/objects.h"

#include <optional>

namespace platform::gdi {

DeviceContext* LookupDc(HDC hdc);

// The surface a context draws into now, or null when it draws nothing (its
// surface was forgotten).
Surface* TargetSurface(DeviceContext& dc);

// Everything a drawing call needs, or nothing when the call would draw
// nothing at all (no such context, no surface, an empty clip).
struct DrawTarget {
    DeviceContext& dc;
    Surface& surface;
    RECT clip; // surface coordinates, inside the surface, never empty
    int dx = 0; // surface x = logical x + dx
    int dy = 0;

    POINT ToSurface(int x, int y) const { return POINT{x + dx, y + dy}; }
    RECT ToSurface(const RECT& r) const { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
};
std::optional<DrawTarget> BeginDraw(HDC hdc);

// The pen, brush and font selected into a context (never null for a live
// context: a stale or freed selection reads as the stock default).
const Pen& SelectedPen(const DeviceContext& dc);
const Brush& SelectedBrush(const DeviceContext& dc);

} // namespace platform::gdi
