#pragma once
// Glyph widths for an editing box, measured once per font and character.
//
// Text through GDI advances by the sum of its characters' advances, so a
// row's pixel positions can be added up from cached widths; nothing is ever
// measured twice for the same font. The box owns one cache and empties it
// when its font changes. A measurement that is not cached yet opens a
// memory device context with the font (once per EditMeasure, not per glyph).
//
// EditMeasure is what the layout and the painter measure with: the cache,
// tab stops every eight average character widths, and in a password box
// every character as wide as the character shown in its place.

#include "controls/edit_layout.h"
#include "platform/types.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace platform::controls {

class GlyphWidthCache {
public:
    GlyphWidthCache() { Reset(0); }
    // Forgets every width; later ones are measured in `font` (0: the system font).
    void Reset(HFONT font);
    HFONT Font() const { return m_font; }
    // The width of one unit; `dc` is opened on demand and kept by the caller.
    int Width(std::string_view unit, HDC& dc);

private:
    static uint32_t KeyOf(std::string_view unit);
    int Measure(std::string_view unit, HDC& dc) const;

    HFONT m_font = 0;
    std::array<int, 128> m_ascii;
    std::unordered_map<uint32_t, int> m_other;
};

class EditMeasure final : public edit::TextMeasure {
public:
    // `passwordChar` 0 shows the text itself.
    EditMeasure(GlyphWidthCache& cache, int tabWidth, char passwordChar)
        : m_cache(cache), m_tabWidth(tabWidth > 0 ? tabWidth : 1), m_passwordChar(passwordChar)
    {
    }
    ~EditMeasure() override;
    EditMeasure(const EditMeasure&) = delete;
    EditMeasure& operator=(const EditMeasure&) = delete;

    int Advance(std::string_view unit, int x) override;

private:
    GlyphWidthCache& m_cache;
    int m_tabWidth;
    char m_passwordChar;
    HDC m_dc = 0;
};

} // namespace platform::controls
