/*
 * Answers how wide a unit of text is, going to GDI only on a cache miss. EditMeasure settles
 * password characters and tabs first, then asks the cache, lending it the device context that its
 * destructor deletes.
 */
#include "controls/edit_glyphs.h"

#include "platform/gdi.h"

namespace platform::controls {

void GlyphWidthCache::Reset(HFONT font)
{
    m_font = font;
    // -1 marks a width not yet measured, since 0 is a valid one.
    m_ascii.fill(-1);
    m_other.clear();
}

// Valid sequences by their code point; other bytes by the byte, apart from
// every code point.
uint32_t GlyphWidthCache::KeyOf(std::string_view unit)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(unit.data());
    if (unit.size() == 1)
        return bytes[0] < 0x80 ? bytes[0] : 0x110000u + bytes[0];
    // The mask keeps the lead byte's payload: for C3 A9, 0x1F leaves 3, and the loop gives 0xE9.
    uint32_t code = bytes[0] & (0x7Fu >> unit.size());
    for (size_t i = 1; i < unit.size(); ++i)
        code = (code << 6) | (bytes[i] & 0x3Fu);
    return code;
}

int GlyphWidthCache::Measure(std::string_view unit, HDC& dc) const
{
    // The font is selected only on opening, so a Reset must not fall within one EditMeasure's
    // life.
    if (!dc) {
        dc = CreateCompatibleDC(0);
        if (!dc)
            return 0;
        SelectObject(dc, m_font ? m_font : HFONT(GetStockObject(SYSTEM_FONT)));
    }
    SIZE size;
    if (!GetTextExtentPoint(dc, unit.data(), int(unit.size()), &size))
        return 0;
    return size.cx;
}

int GlyphWidthCache::Width(std::string_view unit, HDC& dc)
{
    if (unit.size() == 1 && static_cast<uint8_t>(unit[0]) < 0x80) {
        int& slot = m_ascii[static_cast<uint8_t>(unit[0])];
        if (slot < 0)
            slot = Measure(unit, dc);
        return slot;
    }
    uint32_t key = KeyOf(unit);
    auto found = m_other.find(key);
    if (found != m_other.end())
        return found->second;
    int width = Measure(unit, dc);
    m_other.emplace(key, width);
    return width;
}

EditMeasure::~EditMeasure()
{
    if (m_dc)
        DeleteDC(m_dc);
}

int EditMeasure::Advance(std::string_view unit, int x)
{
    if (m_passwordChar)
        return m_cache.Width(std::string_view(&m_passwordChar, 1), m_dc);
    // With stops every 32, x = 50 advances 14; x = 64, already on a stop, advances a full 32.
    if (unit == "\t")
        return (x / m_tabWidth + 1) * m_tabWidth - x;
    return m_cache.Width(unit, m_dc);
}

} // namespace platform::controls
