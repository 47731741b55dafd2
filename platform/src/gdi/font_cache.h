#pragma once
// Fonts as GDI draws them: a face found by fontconfig, opened once with
// FreeType, at one pixel size, with its metrics and its rendered glyphs
// (8-bit coverage) cached. Everything here lives until ReleaseFontCache, so
// pointers handed out stay good for as long as any font object does.

#include "platform/gdi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;   // from the pen position to the first column
    int top = 0;    // from the baseline up to the first row
    int advance = 0;
    std::vector<uint8_t> coverage; // width * height values, 0 to 255
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineOffset = 1;   // from the baseline down to the underline's top row
    int underlineThickness = 1;
    int strikeoutOffset = 0;   // from the baseline up to the strike-out's top row
    int strikeoutThickness = 1;
    int Height() const { return ascent + descent; }
};

struct FaceHandle;

class SizedFont {
public:
    // `face` may be null when the machine has no usable font at all: the
    // metrics are then made from the size and every glyph is a blank.
    SizedFont(FaceHandle* face, double emPixels, int cellHeight, bool bold, bool italic);
    ~SizedFont();
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    const FontMetrics& Metrics() const { return m_metrics; }
    // The rendered glyph of a character; a character the face lacks comes
    // from a fallback face that has it, or is the face's missing-glyph box.
    const GlyphImage& Glyph(char32_t codePoint);
    int Advance(char32_t codePoint) { return Glyph(codePoint).advance; }
    bool HasGlyph(char32_t codePoint) const;

private:
    GlyphImage Render(char32_t codePoint, unsigned glyphIndex);
    void ComputeMetrics(int cellHeight);

    FaceHandle* m_face;
    struct SizeSlot;
    std::unique_ptr<SizeSlot> m_size;
    double m_em;
    bool m_bold;
    bool m_italic;
    bool m_embolden; // bold asked of a face that has no bold of its own
    bool m_oblique;  // likewise italic
    FontMetrics m_metrics;
    GlyphImage m_ascii[128];
    bool m_asciiDone[128] = {};
    std::unordered_map<char32_t, GlyphImage> m_glyphs;
};

// Takes up the answers remembered from an earlier run when they still hold
// (font_resolution_cache.h); otherwise starts reading fontconfig's
// configuration on a thread of its own, so that its parse (several
// milliseconds) runs while the display starts, and the first font lookup
// waits for it. With remembered answers fontconfig is read only once a
// question they do not answer is asked.
void StartFontConfiguration();
// The sized font for a logical font (never null once GDI runs).
SizedFont* FindSizedFont(const LOGFONT& logFont);
// Closes every face and drops every cached glyph; when this run asked
// fontconfig anything, writes what it knows to the cache file for the next.
void ReleaseFontCache();

// How often the process read fontconfig's configuration, asked fontconfig a
// question, took up remembered answers, and wrote the cache file (for tests).
struct FontLookupCounts {
    int configurationReads = 0;
    int fontconfigQueries = 0;
    int cacheHits = 0;
    int cacheWrites = 0;
};
FontLookupCounts CurrentFontLookupCounts();

} // namespace platform::gdi
