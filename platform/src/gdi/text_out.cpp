// TextOut, ExtTextOut, TabbedTextOut and the extent calls. Text is drawn
// with its cell's top-left corner at the given point, in the context's text
// colour; in OPAQUE mode the cell behind it is filled with the background
// colour first.

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/rect_math.h"
#include "gdi/text_paint.h"

#include <vector>

using namespace platform;
using namespace platform::gdi;

namespace {

// Holds full ints; only PackExtent narrows them to 16 bits.
struct Measured {
    int width = 0;
    int height = 0;
};

// Needs no draw target, so a context can be measured without BeginDraw. The height is the font's
// cell height whatever the text is, even when it is empty or holds only line breaks.
Measured MeasureText(DeviceContext& dc, const char* text, int length)
{
    SelectedFont font = FontOfDc(dc);
    std::vector<TextChar> chars = DecodeText(text, length);
    return Measured{MeasureChars(*font.sized, chars), font.sized->Metrics().Height()};
}

// Measures as if the text began at 0 with its stops counted from 0. With no stops given and an
// average width of 6, stops fall every 48 pixels, so a 10 pixel character, a tab and a 7 pixel
// character come to 48 + 7 = 55.
Measured MeasureTabbedText(DeviceContext& dc, const char* text, int length, int tabCount, const int* tabStops)
{
    SelectedFont font = FontOfDc(dc);
    std::vector<TextChar> chars = DecodeText(text, length);
    TabStops tabs(tabCount, tabStops, 0, font.sized->Metrics().aveCharWidth);
    return Measured{MeasureTabbed(*font.sized, chars, 0, tabs), font.sized->Metrics().Height()};
}

// The width goes into the low word and the height into the high word, each cut to 16 bits: 300 by
// 16 gives 0x0010012C. GetTextExtentPoint hands back the full ints instead.
DWORD PackExtent(Measured m) { return MakeLong(WORD(m.width), WORD(m.height)); }

} // namespace

BOOL TextOut(HDC hdc, int x, int y, const char* text, int length)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0 || (length > 0 && !text))
        return FALSE;
    if (length == 0)
        return TRUE;
    // Having no target to draw on counts as success: the arguments were already found valid, and
    // FALSE is kept for bad ones.
    auto t = BeginDraw(hdc);
    if (!t)
        return TRUE;
    SelectedFont font = FontOfDc(*dc);
    std::vector<TextChar> chars = DecodeText(text, length);
    POINT at = t->ToSurface(x, y);
    TextPainter painter(*t, *font.sized, *font.logFont, t->clip);
    // The fill has to come before the glyphs, since it overwrites pixels and the glyphs are then
    // blended over what is there.
    if (dc->state.bkMode == OPAQUE)
        painter.FillBackground(
            RECT{at.x, at.y, at.x + MeasureChars(*font.sized, chars), at.y + font.sized->Metrics().Height()});
    painter.DrawChars(at.x, at.y, chars);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int length, const int* dx)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0 || (length > 0 && !text))
        return FALSE;
    auto t = BeginDraw(hdc);
    if (!t)
        return TRUE;
    SelectedFont font = FontOfDc(*dc);
    RECT clip = t->clip;
    // Intersecting with the target's clip means the caller's rectangle can only narrow the drawing
    // area, never widen it.
    if (rect && (options & ETO_CLIPPED))
        clip = Intersect(clip, t->ToSurface(Normalized(rect->left, rect->top, rect->right, rect->bottom)));
    TextPainter painter(*t, *font.sized, *font.logFont, clip);
    // This stands before the test for an empty text, so a call with length 0 and ETO_OPAQUE still
    // fills the rectangle.
    if (rect && (options & ETO_OPAQUE)) {
        TextPainter opaque(*t, *font.sized, *font.logFont, t->clip);
        opaque.FillBackground(t->ToSurface(Normalized(rect->left, rect->top, rect->right, rect->bottom)));
    }
    if (length == 0)
        return TRUE;

    std::vector<TextChar> chars = DecodeText(text, length);
    // The caller's advances are given per byte; a character made of several
    // bytes moves on by all of them.
    std::vector<int> advances;
    // `dx` must hold `length` entries, one for each byte. With dx = {3, 4, 5} and a two-byte
    // character followed by a one-byte one, the advances become 7 and 5, and the width below is
    // 12.
    if (dx) {
        advances.reserve(chars.size());
        for (const TextChar& c : chars) {
            int sum = 0;
            for (int i = 0; i < c.length; ++i)
                sum += dx[c.offset + i];
            advances.push_back(sum);
        }
    }
    int width = 0;
    if (dx)
        for (int a : advances)
            width += a;
    else
        width = MeasureChars(*font.sized, chars);
    POINT at = t->ToSurface(x, y);
    // When ETO_OPAQUE has filled the rectangle, the cell is not filled as well, so text reaching
    // beyond the rectangle is drawn there over the existing pixels.
    if (dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
        painter.FillBackground(RECT{at.x, at.y, at.x + width, at.y + font.sized->Metrics().Height()});
    painter.DrawChars(at.x, at.y, chars, dx ? advances.data() : nullptr);
    return TRUE;
}

LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int length, int tabCount, const int* tabStops,
                   int tabOrigin)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0 || (length > 0 && !text))
        return 0;
    // The extent is measured from x; the stops count from tabOrigin.
    SelectedFont font = FontOfDc(*dc);
    std::vector<TextChar> chars = DecodeText(text, length);
    TabStops logicalTabs(tabCount, tabStops, tabOrigin, font.sized->Metrics().aveCharWidth);
    // Measured before BeginDraw, in logical coordinates, so the caller gets the extent even when
    // there is no target or the text is empty.
    int width = MeasureTabbed(*font.sized, chars, x, logicalTabs);
    Measured extent{width, font.sized->Metrics().Height()};
    auto t = BeginDraw(hdc);
    if (!t || length == 0)
        return LONG(PackExtent(extent));

    POINT at = t->ToSurface(x, y);
    // The pen below runs in surface coordinates, so the origin of the stops is moved by the
    // target's offset too. Using `logicalTabs` here would put the tabs in the wrong place whenever
    // that offset is not 0.
    TabStops tabs(tabCount, tabStops, tabOrigin + t->dx, font.sized->Metrics().aveCharWidth);
    TextPainter painter(*t, *font.sized, *font.logFont, t->clip);
    if (dc->state.bkMode == OPAQUE)
        painter.FillBackground(RECT{at.x, at.y, at.x + width, at.y + extent.height});
    int pen = at.x;
    size_t start = 0;
    // Runs one step past the last character so that the piece after the last tab is drawn as well.
    // For "A", tab, "B", i = 1 draws "A" and moves the pen to the next stop, and i = 3 draws "B".
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].code != U'\t')
            continue;
        pen = painter.DrawChars(pen, at.y, std::span(chars).subspan(start, i - start));
        // The jump happens outside DrawChars, so the gap a tab leaves gets no underline or
        // strikeout.
        if (i < chars.size())
            pen = tabs.Next(pen);
        start = i + 1;
    }
    return LONG(PackExtent(extent));
}

DWORD GetTextExtent(HDC hdc, const char* text, int length)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0)
        return 0;
    return PackExtent(MeasureText(*dc, text, length));
}

BOOL GetTextExtentPoint(HDC hdc, const char* text, int length, SIZE* size)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0 || !size)
        return FALSE;
    Measured m = MeasureText(*dc, text, length);
    *size = SIZE{m.width, m.height};
    return TRUE;
}

DWORD GetTabbedTextExtent(HDC hdc, const char* text, int length, int tabCount, const int* tabStops)
{
    DeviceContext* dc = LookupDc(hdc);
    if (!dc || length < 0)
        return 0;
    return PackExtent(MeasureTabbedText(*dc, text, length, tabCount, tabStops));
}
