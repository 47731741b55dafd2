// Rectangles, focus rectangles, ellipses, lines and single pixels. Every call
// converts logical coordinates to the surface and clips to the context's clip
// rectangle; right and bottom edges are exclusive, as in the API.

#include "gdi/dc.h"
#include "gdi/line_raster.h"
#include "gdi/raster.h"
#include "gdi/rect_math.h"

#include <cmath>
#include <optional>

namespace platform::gdi {

namespace {

// A brush handle, or a system colour index + 1 as window classes give it.
std::optional<COLORREF> BrushColor(HBRUSH brush)
{
    if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1)
        return GetSysColor(brush - 1);
    const Brush* b = Lookup<Brush>(brush);
    if (!b || b->hollow)
        return std::nullopt;
    return b->color;
}

void FillClipped(DrawTarget& t, const RECT& surfaceRect, uint32_t pixel)
{
    RECT r = Intersect(surfaceRect, t.clip);
    if (!Empty(r))
        FillPixels(t.surface, r, pixel);
}

void InvertClipped(DrawTarget& t, const RECT& surfaceRect)
{
    RECT r = Intersect(surfaceRect, t.clip);
    if (!Empty(r))
        InvertPixels(t.surface, r);
}

// The four sides of a frame `thickness` pixels wide inside `r`, each pixel
// once (a thin rectangle must not have a pixel of it touched twice).
template <typename F>
void ForEachFrameBand(const RECT& r, int thickness, F&& band)
{
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    int tx = std::min(thickness, (w + 1) / 2);
    int ty = std::min(thickness, (h + 1) / 2);
    band(RECT{r.left, r.top, r.right, r.top + ty});
    if (h > ty)
        band(RECT{r.left, std::max(r.bottom - ty, r.top + ty), r.right, r.bottom});
    RECT middle{r.left, r.top + ty, r.right, std::max(r.bottom - ty, r.top + ty)};
    if (Empty(middle))
        return;
    band(RECT{middle.left, middle.top, middle.left + tx, middle.bottom});
    if (w > tx)
        band(RECT{std::max(middle.right - tx, middle.left + tx), middle.top, middle.right, middle.bottom});
}

void PlotPixel(DrawTarget& t, int sx, int sy, uint32_t pixel)
{
    if (Contains(t.clip, sx, sy))
        t.surface.At(sx, sy) = pixel;
}

} // namespace

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return 0;
    std::optional<COLORREF> color = BrushColor(brush);
    if (!color)
        return brush && LookupObject(brush) ? 1 : 0;
    if (auto t = BeginDraw(hdc))
        FillClipped(*t, t->ToSurface(*rect), PixelFromColor(*color));
    return LookupDc(hdc) ? 1 : 0;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return 0;
    std::optional<COLORREF> color = BrushColor(brush);
    auto t = BeginDraw(hdc);
    if (color && t) {
        uint32_t pixel = PixelFromColor(*color);
        ForEachFrameBand(t->ToSurface(*rect), 1, [&](const RECT& band) { FillClipped(*t, band, pixel); });
    }
    return LookupDc(hdc) ? 1 : 0;
}

void InvertRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return;
    if (auto t = BeginDraw(hdc))
        InvertClipped(*t, t->ToSurface(*rect));
}

// Every other pixel of the frame, inverted: drawing the same rectangle again
// takes it away, which is how controls move their focus mark.
void DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return;
    auto t = BeginDraw(hdc);
    if (!t)
        return;
    ForEachFrameBand(*rect, 1, [&](const RECT& band) {
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x) {
                if (((x + y) & 1) != 0)
                    continue;
                POINT s = t->ToSurface(x, y);
                if (Contains(t->clip, s.x, s.y))
                    t->surface.At(s.x, s.y) ^= 0x00FFFFFFu;
            }
    });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto t = BeginDraw(hdc);
    if (!t)
        return LookupDc(hdc) ? TRUE : FALSE;
    RECT r = t->ToSurface(Normalized(left, top, right, bottom));
    const Pen& pen = SelectedPen(t->dc);
    const Brush& brush = SelectedBrush(t->dc);
    bool outlined = pen.style != PS_NULL;
    int thickness = outlined ? std::max(1, pen.width) : 0;
    if (!outlined) {
        // Without an outline the interior covers what the pen would have
        // left inside, that is one pixel less on the right and bottom.
        r.right -= 1;
        r.bottom -= 1;
    }
    if (!brush.hollow) {
        RECT inner{r.left + thickness, r.top + thickness, r.right - thickness, r.bottom - thickness};
        FillClipped(*t, inner, PixelFromColor(brush.color));
    }
    if (!outlined)
        return TRUE;
    if (thickness == 1 && pen.style != PS_SOLID) {
        LineRaster line(*t, pen);
        line.Draw(r.left, r.top, r.right - 1, r.top);
        line.Draw(r.right - 1, r.top, r.right - 1, r.bottom - 1);
        line.Draw(r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
        line.Draw(r.left, r.bottom - 1, r.left, r.top);
        return TRUE;
    }
    uint32_t pixel = PixelFromColor(pen.color);
    ForEachFrameBand(r, thickness, [&](const RECT& band) { FillClipped(*t, band, pixel); });
    return TRUE;
}

// The ellipse inscribed in the rectangle: a pixel belongs to it when its
// centre lies inside; it belongs to the outline when it does not lie inside
// the ellipse shrunk by the pen's width.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto t = BeginDraw(hdc);
    if (!t)
        return LookupDc(hdc) ? TRUE : FALSE;
    RECT r = t->ToSurface(Normalized(left, top, right, bottom));
    if (Empty(r))
        return TRUE;
    const Pen& pen = SelectedPen(t->dc);
    const Brush& brush = SelectedBrush(t->dc);
    int thickness = pen.style == PS_NULL ? 0 : std::max(1, pen.width);
    double cx = (r.left + r.right) / 2.0;
    double cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0;
    double ry = (r.bottom - r.top) / 2.0;
    auto inside = [&](double px, double py, double ax, double ay) {
        if (ax <= 0 || ay <= 0)
            return false;
        double nx = (px - cx) / ax;
        double ny = (py - cy) / ay;
        return nx * nx + ny * ny <= 1.0;
    };
    uint32_t penPixel = PixelFromColor(pen.color);
    uint32_t brushPixel = PixelFromColor(brush.color);
    RECT area = Intersect(r, t->clip);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            double px = x + 0.5;
            double py = y + 0.5;
            if (!inside(px, py, rx, ry))
                continue;
            if (thickness > 0 && !inside(px, py, rx - thickness, ry - thickness))
                t->surface.At(x, y) = penPixel;
            else if (!brush.hollow)
                t->surface.At(x, y) = brushPixel;
        }
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return 0;
    POINT previous = dc->state.currentPosition;
    dc->state.currentPosition = POINT{x, y};
    return MakeLong(WORD(previous.x), WORD(previous.y));
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    POINT from = dc->state.currentPosition;
    dc->state.currentPosition = POINT{x, y};
    auto t = BeginDraw(hdc);
    if (!t)
        return TRUE;
    const Pen& pen = SelectedPen(*dc);
    if (pen.style == PS_NULL)
        return TRUE;
    POINT a = t->ToSurface(from.x, from.y);
    POINT b = t->ToSurface(x, y);
    LineRaster(*t, pen).Draw(a.x, a.y, b.x, b.y, LineRaster::End::Exclusive);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto t = BeginDraw(hdc);
    if (!t)
        return CLR_INVALID;
    POINT s = t->ToSurface(x, y);
    if (!Contains(t->clip, s.x, s.y))
        return CLR_INVALID;
    PlotPixel(*t, s.x, s.y, PixelFromColor(color));
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto t = BeginDraw(hdc);
    if (!t)
        return CLR_INVALID;
    POINT s = t->ToSurface(x, y);
    if (!Contains(t->clip, s.x, s.y))
        return CLR_INVALID;
    return ColorFromPixel(t->surface.At(s.x, s.y));
}
