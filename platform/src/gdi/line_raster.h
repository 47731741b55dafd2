/*
 * Turns a segment into a run of points and paints each one straight into the target's surface,
 * within its clip. The constructor settles pixel, width, dash pattern and gap colour once; Draw
 * then walks the points and hands each to Plot, which decides between dash and gap. The one state
 * that changes between calls is the dash position, so segments of one figure should go through the
 * same object in drawing order. The target is held by reference and must outlive it.
 */
#pragma once
// Straight lines in surface coordinates with a pen: one pixel wide with the
// pen's dash pattern (the gaps take the background colour when the context
// is OPAQUE), or a solid square brush of the pen's width for wider pens. The
// dash pattern runs on across the segments drawn with one LineRaster.

#include "gdi/dc.h"
#include "gdi/rect_math.h"

#include <cstdlib>
#include <optional>
#include <span>

namespace platform::gdi {

class LineRaster {
public:
    // Exclusive leaves the final point undrawn, so a segment that ends where it starts paints
    // nothing.
    enum class End { Inclusive, Exclusive };

    LineRaster(DrawTarget& target, const Pen& pen)
        : m_target(target), m_pixel(PixelFromColor(pen.color)), m_width(std::max(1, pen.width))
    {
        // Lengths alternate between drawn and gap, starting with drawn. The arrays are static
        // because m_pattern is only a view of them.
        static constexpr int Dash[] = {18, 6};
        static constexpr int Dot[] = {3, 3};
        static constexpr int DashDot[] = {9, 6, 3, 6};
        static constexpr int DashDotDot[] = {9, 3, 3, 3, 3, 3};
        if (m_width == 1) {
            switch (pen.style) {
            case PS_DASH: m_pattern = Dash; break;
            case PS_DOT: m_pattern = Dot; break;
            case 3: m_pattern = DashDot; break;
            case 4: m_pattern = DashDotDot; break;
            default: break;
            }
        }
        // Without OPAQUE m_gap stays empty, and Plot leaves the destination untouched in the gaps.
        if (target.dc.state.bkMode == OPAQUE)
            m_gap = PixelFromColor(target.dc.state.bkColor);
    }

    // Bresenham's method for all directions, with dy kept negative. From (0,0) to (4,2) it plots
    // (0,0), (1,1), (2,1), (3,2), (4,2).
    void Draw(int x0, int y0, int x1, int y1, End end = End::Inclusive)
    {
        int dx = std::abs(x1 - x0);
        int dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1;
        int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        int x = x0;
        int y = y0;
        while (true) {
            bool last = x == x1 && y == y1;
            if (last && end == End::Exclusive)
                break;
            Plot(x, y);
            if (last)
                break;
            // Taken once before both tests, since the first changes error. When both pass, the
            // step is diagonal.
            int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

private:
    void Plot(int x, int y)
    {
        bool on = true;
        if (!m_pattern.empty()) {
            int total = 0;
            for (int n : m_pattern)
                total += n;
            // The position advances for clipped and gap points too, so clipping does not shift the
            // dashes. With {18, 6}, position 20 leaves 2 in segment 1, a gap.
            int at = m_position++ % total;
            size_t segment = 0;
            while (at >= m_pattern[segment]) {
                at -= m_pattern[segment];
                ++segment;
            }
            on = segment % 2 == 0;
        }
        if (!on && !m_gap)
            return;
        uint32_t pixel = on ? m_pixel : *m_gap;
        if (m_width == 1) {
            if (Contains(m_target.clip, x, y))
                m_target.surface.At(x, y) = pixel;
            return;
        }
        // An even width reaches one pixel further left and up: width 4 covers x-2 to x+1, width 3
        // covers x-1 to x+1.
        int half = m_width / 2;
        RECT square = Intersect(RECT{x - half, y - half, x - half + m_width, y - half + m_width}, m_target.clip);
        for (int py = square.top; py < square.bottom; ++py)
            for (int px = square.left; px < square.right; ++px)
                m_target.surface.At(px, py) = pixel;
    }

    DrawTarget& m_target;
    uint32_t m_pixel;
    int m_width;
    std::span<const int> m_pattern;
    std::optional<uint32_t> m_gap;
    int m_position = 0;
};

} // namespace platform::gdi
