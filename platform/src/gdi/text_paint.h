#pragma once
// Measuring and drawing decoded text with a sized font: the pieces TextOut,
// ExtTextOut, TabbedTextOut and DrawText are made of. Positions here are in
// surface coordinates; y is the top of the text's cell.

#include "gdi/dc.h"
#include "gdi/font_cache.h"
#include "gdi/text_decode.h"

#include <span>

namespace platform::gdi {

// CR and LF take no room and draw nothing, so a line that holds them stays
// one line.
inline bool IsLineBreakChar(char32_t code) { return code == U'\r' || code == U'\n'; }

int CharAdvance(SizedFont& font, char32_t code);
int MeasureChars(SizedFont& font, std::span<const TextChar> chars);

// Tab stops as TabbedTextOut takes them: none = every 8 average character
// widths, one = every that many pixels, more = at those positions; all are
// measured from `origin`. Past the last given stop tabs fall on the default
// spacing.
class TabStops {
public:
    TabStops(int count, const int* stops, int origin, int aveCharWidth);
    int Next(int x) const; // the first stop after x
private:
    int m_count;
    const int* m_stops;
    int m_origin;
    int m_default;
};

// Width of text with tabs expanded, starting at logical x.
int MeasureTabbed(SizedFont& font, std::span<const TextChar> chars, int x, const TabStops& tabs);

class TextPainter {
public:
    TextPainter(DrawTarget& target, SizedFont& font, const LOGFONT& logFont, RECT clip);
    // Draws the characters from pen position x; answers the pen position after.
    // `advances`, when given, holds one advance per character.
    int DrawChars(int x, int y, std::span<const TextChar> chars, const int* advances = nullptr);
    void FillBackground(const RECT& r);
    void Underline(int x0, int x1, int y);

private:
    void DrawGlyph(const GlyphImage& glyph, int penX, int baseline);
    void Decorate(int x0, int x1, int y);

    DrawTarget& m_target;
    SizedFont& m_font;
    const LOGFONT& m_logFont;
    RECT m_clip;
    uint32_t m_textPixel;
    uint32_t m_bkPixel;
};

} // namespace platform::gdi
