/*
 * Turns decoded characters into pen movements and pixels. Measuring and drawing both take their
 * widths from CharAdvance, so a measured width matches what DrawChars covers unless the caller
 * passes its own advances. A tab gets its width only from TabStops, which MeasureTabbed consults;
 * DrawChars gives it no special treatment, so callers must split the text at tabs first.
 * TextPainter clips each fill and glyph to one rectangle fixed when it is built.
 */
#include "gdi/text_paint.h"

#include "gdi/raster.h"
#include "gdi/rect_math.h"

namespace platform::gdi {

int CharAdvance(SizedFont& font, char32_t code)
{
    return IsLineBreakChar(code) ? 0 : font.Advance(code);
}

int MeasureChars(SizedFont& font, std::span<const TextChar> chars)
{
    int width = 0;
    for (const TextChar& c : chars)
        width += CharAdvance(font, c.code);
    return width;
}

// The stops are not copied, so the caller's array must outlive this object. The spacing is kept at
// 1 or more because Next divides by it.
TabStops::TabStops(int count, const int* stops, int origin, int aveCharWidth)
    : m_count(stops ? count : 0), m_stops(stops), m_origin(origin), m_default(std::max(1, 8 * aveCharWidth))
{
    // A single stop is a spacing, not a position: {100} gives 100, 200, 300 from the origin. Zero
    // or a negative value leaves the default spacing.
    if (m_count == 1 && m_stops[0] > 0)
        m_default = m_stops[0];
}

int TabStops::Next(int x) const
{
    if (m_count > 1) {
        // The first match in the given order wins, so the stops have to be ascending for this to
        // be the nearest one.
        for (int i = 0; i < m_count; ++i)
            if (m_origin + m_stops[i] > x)
                return m_origin + m_stops[i];
    }
    int relative = x - m_origin;
    // Division rounds towards zero, so without this test a pen just left of the origin would skip
    // the origin and land one spacing beyond it.
    if (relative < 0)
        return m_origin;
    // A pen already on a stop moves to the following one: with origin 10 and spacing 48, x = 58
    // gives 10 + (1 + 1) * 48 = 106.
    return m_origin + (relative / m_default + 1) * m_default;
}

int MeasureTabbed(SizedFont& font, std::span<const TextChar> chars, int x, const TabStops& tabs)
{
    int pen = x;
    for (const TextChar& c : chars)
        pen = c.code == U'\t' ? tabs.Next(pen) : pen + CharAdvance(font, c.code);
    return pen - x;
}

// The colours are read once here, so a later change to the context's colours does not reach this
// painter. Target, font and LOGFONT are held by reference and must outlive it.
TextPainter::TextPainter(DrawTarget& target, SizedFont& font, const LOGFONT& logFont, RECT clip)
    : m_target(target), m_font(font), m_logFont(logFont), m_clip(Intersect(clip, target.clip)),
      m_textPixel(PixelFromColor(target.dc.state.textColor)), m_bkPixel(PixelFromColor(target.dc.state.bkColor))
{
}

void TextPainter::FillBackground(const RECT& r)
{
    RECT clipped = Intersect(r, m_clip);
    if (!Empty(clipped))
        FillPixels(m_target.surface, clipped, m_bkPixel);
}

void TextPainter::DrawGlyph(const GlyphImage& glyph, int penX, int baseline)
{
    int left = penX + glyph.left;
    int top = baseline - glyph.top;
    RECT box = Intersect(RECT{left, top, left + glyph.width, top + glyph.height}, m_clip);
    for (int y = box.top; y < box.bottom; ++y) {
        // Rows and columns are counted from the unclipped corner: if the glyph starts at 7 and the
        // clip at 10, the first pixel drawn uses coverage[3].
        const uint8_t* coverage = &glyph.coverage[size_t(y - top) * size_t(glyph.width)];
        uint32_t* row = &m_target.surface.At(0, y);
        for (int x = box.left; x < box.right; ++x) {
            uint8_t a = coverage[x - left];
            if (a)
                row[x] = Blend(row[x], m_textPixel, a);
        }
    }
}

void TextPainter::Underline(int x0, int x1, int y)
{
    const FontMetrics& m = m_font.Metrics();
    int top = y + m.ascent + m.underlineOffset;
    RECT line = Intersect(RECT{x0, top, x1, top + m.underlineThickness}, m_clip);
    if (!Empty(line))
        FillPixels(m_target.surface, line, m_textPixel);
}

void TextPainter::Decorate(int x0, int x1, int y)
{
    const FontMetrics& m = m_font.Metrics();
    if (m_logFont.lfUnderline)
        Underline(x0, x1, y);
    if (m_logFont.lfStrikeOut) {
        // The strikeout offset is measured up from the baseline, whereas the underline offset is
        // measured down from it.
        int top = y + m.ascent - m.strikeoutOffset;
        RECT line = Intersect(RECT{x0, top, x1, top + m.strikeoutThickness}, m_clip);
        if (!Empty(line))
            FillPixels(m_target.surface, line, m_textPixel);
    }
}

int TextPainter::DrawChars(int x, int y, std::span<const TextChar> chars, const int* advances)
{
    int baseline = y + m_font.Metrics().ascent;
    int pen = x;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t code = chars[i].code;
        // Advances from the caller apply to CR and LF too, which then move the pen but still draw
        // nothing.
        int advance = advances ? advances[i] : CharAdvance(m_font, code);
        if (!IsLineBreakChar(code))
            DrawGlyph(m_font.Glyph(code), pen, baseline);
        pen += advance;
    }
    // Drawn once over the whole run, after the glyphs, so the lines are unbroken and lie on top.
    Decorate(x, pen, y);
    return pen;
}

} // namespace platform::gdi
