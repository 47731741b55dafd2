// Fonts and text output, checked by the features that matter: line heights,
// widths and where ink falls, not by exact glyph pixels (those belong to the
// machine's fonts).

#include "gdi_fixture.h"

#include <cstring>
#include <string>

namespace {

using TextTest = GdiTest;

// Where the ink of a drawing lies, and how much of it there is.
struct Ink {
    // The extreme starting values let the first ink pixel set all four edges through min and max.
    // Without ink they stay as they are, so check Any() before trusting an edge.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right and bottom exclusive
    long darkness = 0; // sum over pixels of (255 - grey level)
    int pixels = 0;
    bool Any() const { return pixels > 0; }
};

// Ink is whatever differs from the given background, including the soft edges of smoothed glyphs.
// The same drawing can therefore be measured against different colours to ask different questions.
Ink InkOf(HDC dc, RECT area, COLORREF background)
{
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            if (c == background)
                continue;
            ++ink.pixels;
            // A black pixel adds 255 and a grey of level 128 adds 127, so weight is measured even
            // where two fonts touch a similar number of pixels.
            ink.darkness += 255 - (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            // The + 1 makes the edge exclusive: ink in column 4 alone gives left 4 and right 5.
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
}

// The extent packs the width into the low word and the height into the high word. The length is in
// bytes, not characters.
int Width(HDC dc, const std::string& text) { return LoWord(GetTextExtent(dc, text.data(), int(text.size()))); }

TEST_F(TextTest, TheSystemFontIsBoldSansWithALineOfSixteenPixels)
{
    HDC dc = MakeCanvas(1, 1);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // The average width is only bounded, because it depends on the font the machine supplies,
    // whereas the line height is fixed.
    EXPECT_GE(tm.tmAveCharWidth, 5);
    EXPECT_LE(tm.tmAveCharWidth, 9);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(HiWord(GetTextExtent(dc, "x", 1)), 16) << "extents are a line high";
    EXPECT_FALSE(GetTextMetrics(0, &tm));
}

// A negative lfHeight asks for the character height, which is tmHeight less the internal leading.
// A positive one asks for the whole cell, tmHeight. Each case fills in only the expectation that
// its sign fixes.
TEST_F(TextTest, FontHeightsFollowTheSignOfLfHeight)
{
    struct Case {
        const char* face;
        int height; // as lfHeight
        int points; // or, when not 0, CreatePointFont with these points
        int expectedCharHeight; // tmHeight - tmInternalLeading, or 0
        int expectedCellHeight; // tmHeight, or 0
    };
    // Point sizes convert at 96 pixels to the inch, so 9 points give 12 pixels and 12 points give
    // 16. A face that does not exist must still keep the requested height.
    const Case cases[] = {
        {"Arial", -12, 0, 12, 0},          {"Arial", 20, 0, 0, 20},
        {"Times New Roman", -30, 0, 30, 0}, {"Courier New", 13, 0, 0, 13},
        {"MS Sans Serif", 0, 9, 12, 0},    {"MS Sans Serif", 0, 12, 16, 0},
        {"No Such Face Anywhere", -14, 0, 14, 0},
    };
    HDC dc = MakeCanvas(1, 1);
    for (const Case& c : cases) {
        HFONT font = c.points ? CreatePointFont(c.face, c.points, FW_NORMAL, FALSE, FALSE, FALSE)
                              : CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.face;
        if (c.expectedCharHeight) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.expectedCharHeight) << c.face << " " << c.height;
        }
        if (c.expectedCellHeight) {
            EXPECT_EQ(tm.tmHeight, c.expectedCellHeight) << c.face << " " << c.height;
        }
        // The font has to be deselected first, because DeleteObject refuses one that a context
        // still holds.
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST_F(TextTest, FaceNamesMapToSansMonospaceAndSerifFaces)
{
    HDC dc = MakeCanvas(1, 1);
    // Measures the narrowest and the widest kind of letter in one face. Equal widths mean
    // monospace, and comparing the pairs of two faces tells whether they are the same.
    auto widths = [&](const char* face) {
        HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        std::pair<int, int> w{Width(dc, "iiii"), Width(dc, "WWWW")};
        SelectObject(dc, old);
        DeleteObject(font);
        return w;
    };
    for (const char* mono : {"Courier", "Courier New", "Fixedsys"}) {
        auto [narrow, wide] = widths(mono);
        EXPECT_EQ(narrow, wide) << mono;
    }
    for (const char* proportional : {"MS Sans Serif", "Helv", "Arial", "Times New Roman", "Tms Rmn", "Unknown"}) {
        auto [narrow, wide] = widths(proportional);
        EXPECT_LT(narrow * 2, wide) << proportional;
    }
    EXPECT_NE(widths("Times New Roman"), widths("Arial")) << "serif and sans are different faces";
    EXPECT_EQ(widths("Unknown"), widths("Arial")) << "an unknown face is sans-serif";
}

// Widths simply add up, with no kerning between neighbours, so callers may measure a text in
// pieces and place them side by side.
TEST_F(TextTest, TheExtentOfATextIsTheSumOfItsGlyphAdvances)
{
    HDC dc = MakeCanvas(1, 1);
    for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
        SelectObject(dc, GetStockObject(stock));
        EXPECT_EQ(Width(dc, "abc"), Width(dc, "a") + Width(dc, "b") + Width(dc, "c")) << stock;
        EXPECT_GT(Width(dc, "a"), 0);
    }
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint(dc, "abc", 3, &size));
    EXPECT_EQ(size.cx, Width(dc, "abc"));
    EXPECT_EQ(LoWord(GetTextExtent(dc, "", 0)), 0);
}

TEST_F(TextTest, BoldTextIsWiderAndDarkerThanRegular)
{
    HDC dc = MakeCanvas(200, 30);
    const char* text = "Stick Pad for Windows";
    int length = int(std::strlen(text));
    HFONT regular = CreatePointFont("Arial", 12, FW_NORMAL, FALSE, FALSE, FALSE);
    HFONT bold = CreatePointFont("Arial", 12, FW_BOLD, FALSE, FALSE, FALSE);
    HGDIOBJ old = SelectObject(dc, regular);
    int regularWidth = Width(dc, text);
    TextOut(dc, 0, 0, text, length);
    Ink regularInk = InkOf(dc, RECT{0, 0, 200, 30}, White);
    RECT all{0, 0, 200, 30};
    // The canvas is wiped between the two drawings, or the regular text would be counted as ink of
    // the bold one.
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, bold);
    int boldWidth = Width(dc, text);
    TextOut(dc, 0, 0, text, length);
    Ink boldInk = InkOf(dc, RECT{0, 0, 200, 30}, White);
    SelectObject(dc, old);
    EXPECT_GT(boldWidth, regularWidth);
    // Bold must be more than a fifth darker: a regular darkness of 1000 requires a bold one above
    // 1200.
    EXPECT_GT(boldInk.darkness, regularInk.darkness * 6 / 5);
}

TEST_F(TextTest, OpaqueModeFillsTheTextBoxAndTransparentModeDoesNot)
{
    // Canvas, text background and text each get a colour of their own, so a pixel tells which of
    // them wrote it.
    HDC dc = MakeCanvas(80, 40, Rgb(0, 255, 0));
    SetBkColor(dc, Blue);
    SetTextColor(dc, Red);
    int width = Width(dc, "Hi");
    ASSERT_TRUE(TextOut(dc, 5, 3, "Hi", 2));
    // The whole cell is either background or ink; nothing outside it changed.
    Ink outside = InkOf(dc, RECT{0, 0, 80, 3}, Rgb(0, 255, 0));
    EXPECT_FALSE(outside.Any());
    // The cell is 16 rows high and starts at row 3, so it ends before row 19. These three areas
    // cover what lies left of it, right of it and below it.
    EXPECT_EQ(CountNot(dc, RECT{0, 3, 5, 19}, Rgb(0, 255, 0)), 0);
    EXPECT_EQ(CountNot(dc, RECT{5 + width, 3, 80, 19}, Rgb(0, 255, 0)), 0);
    EXPECT_EQ(CountNot(dc, RECT{5, 19, 80, 40}, Rgb(0, 255, 0)), 0);
    EXPECT_EQ(GetPixel(dc, 5, 3), Blue) << "the cell's corner is background";
    // The last column and the last row of the cell, 3 + 16 - 1 = 18, show that the fill reaches
    // the exclusive edges without crossing them.
    EXPECT_EQ(GetPixel(dc, 5 + width - 1, 18), Blue);
    Ink ink = InkOf(dc, RECT{5, 3, 5 + width, 19}, Blue);
    EXPECT_TRUE(ink.Any());

    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOut(dc, 5, 22, "Hi", 2));
    // Rows 19 to 39 are 21 rows of 80 pixels, and every one of them must differ from blue.
    EXPECT_EQ(InkOf(dc, RECT{0, 19, 80, 40}, Blue).pixels, 21 * 80) << "no background colour in transparent mode";
    Ink transparent = InkOf(dc, RECT{0, 19, 80, 40}, Rgb(0, 255, 0));
    EXPECT_EQ(transparent.pixels > 0, true);
    // Each top is taken relative to the y its text was drawn at, 22 and 3, so the two drawings can
    // be compared.
    EXPECT_EQ(transparent.top - 22, ink.top - 3) << "same glyphs, same place in the cell";

    // Nothing at all for an empty text, even when opaque.
    SetBkMode(dc, OPAQUE);
    RECT all{0, 0, 80, 40};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The count decides what is drawn, not the terminator: with 0 the letters are ignored and the
    // call still succeeds.
    EXPECT_TRUE(TextOut(dc, 0, 0, "Hi", 0));
    EXPECT_EQ(CountNot(dc, all, White), 0);
}

TEST_F(TextTest, Utf8AndALoneWindows1252ByteGiveTheSameLetter)
{
    HDC dc = MakeCanvas(40, 20);
    SetBkMode(dc, TRANSPARENT);
    // Returns one byte for each pixel, 800 in all, so two drawings can be compared as strings. The
    // low byte of a colour is its red part, which is enough to compare black text on white.
    auto draw = [&](const char* text) {
        RECT all{0, 0, 40, 20};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        TextOut(dc, 2, 2, text, int(std::strlen(text)));
        std::string pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                pixels += char(GetPixel(dc, x, y) & 0xFF);
        return pixels;
    };
    std::string utf8 = draw("\xC3\xA9");
    // 0xE9 would open a longer UTF-8 sequence, but nothing follows it, so it is read as
    // Windows-1252, where it is the same letter.
    std::string latin = draw("\xE9");
    // The plain letter is a control: without it, two identical substitute glyphs would also pass
    // as equal.
    std::string plain = draw("e");
    EXPECT_EQ(utf8, latin);
    EXPECT_NE(utf8, plain) << "e-acute is not e";
    EXPECT_EQ(Width(dc, "\xC3\xA9"), Width(dc, "\xE9"));
    // A broken sequence is read byte by byte: 0xC3 is A-tilde.
    EXPECT_EQ(Width(dc, "\xC3("), Width(dc, "\xC3\x83("));
    // Windows-1252's own range: 0x80 is the euro sign.
    EXPECT_EQ(draw("\x80"), draw("\xE2\x82\xAC"));
}

TEST_F(TextTest, LineBreaksInTextOutTakeNoRoomAndDrawNothing)
{
    HDC dc = MakeCanvas(80, 40);
    EXPECT_EQ(Width(dc, "ab\r\ncd"), Width(dc, "abcd"));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, "ab\r\ncd", 6);
    Ink withBreak = InkOf(dc, RECT{0, 0, 80, 40}, White);
    RECT all{0, 0, 80, 40};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    TextOut(dc, 0, 0, "abcd", 4);
    Ink without = InkOf(dc, RECT{0, 0, 80, 40}, White);
    // Equal darkness means the same glyphs were drawn, with no box or blank mark in place of the
    // two control characters.
    EXPECT_EQ(withBreak.darkness, without.darkness);
    EXPECT_LE(withBreak.bottom, 16) << "the text stays on its row";
}

TEST_F(TextTest, TabbedTextOutPutsTextAtTheTabStops)
{
    HDC dc = MakeCanvas(300, 20);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int a = Width(dc, "a");

    // No stops: every 8 average character widths.
    LONG answer = TabbedTextOut(dc, 0, 0, "a\tb", 3, 0, nullptr, 0);
    // The tab moves to the first stop beyond the "a", and the "b" starts there. With an average
    // width of 7 the stop is at 56, and the total is 56 plus the width of "b".
    EXPECT_EQ(LoWord(answer), 8 * tm.tmAveCharWidth + Width(dc, "b"));
    EXPECT_EQ(HiWord(answer), tm.tmHeight);
    // The search starts just past the "a" so that only the "b" is found. The bounds below leave a
    // little room for the space or overhang at the glyph's left side.
    Ink second = InkOf(dc, RECT{a + 1, 0, 300, 20}, White);
    EXPECT_GE(second.left, 8 * tm.tmAveCharWidth - 1);
    EXPECT_LT(second.left, 8 * tm.tmAveCharWidth + 3);

    // Given stops, counted from the tab origin; the answer's width counts from x.
    int stops[] = {100, 150};
    RECT all{0, 0, 300, 20};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The origin of 10 moves the stops to 110 and 160. The "c" starts at 160, and since the text
    // began at x = 20 the answered width is 140 plus the "c".
    answer = TabbedTextOut(dc, 20, 0, "a\tb\tc", 5, 2, stops, 10);
    EXPECT_EQ(LoWord(answer), 160 + Width(dc, "c") - 20);
    Ink third = InkOf(dc, RECT{155, 0, 300, 20}, White);
    EXPECT_TRUE(third.Any());
    EXPECT_GE(third.left, 159);
    EXPECT_EQ(GetTabbedTextExtent(dc, "a\tb", 3, 2, stops), MakeLong(WORD(100 + Width(dc, "b")), WORD(tm.tmHeight)));
    // One stop: a tab every that many pixels.
    int every[] = {40};
    // A single stop repeats, so the first tab goes to 40 and the second to 80. Consecutive tabs
    // each advance and are not merged.
    EXPECT_EQ(LoWord(GetTabbedTextExtent(dc, "a\t\tb", 4, 1, every)), 80 + Width(dc, "b"));
}

TEST_F(TextTest, UnderlineAndStrikeOutDrawLinesAcrossTheText)
{
    HDC dc = MakeCanvas(100, 30);
    SetBkMode(dc, TRANSPARENT);
    HFONT underlined = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 1, 0, 0, 0, 0, 0, 0, "Arial");
    HFONT struck = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 1, 0, 0, 0, 0, 0, "Arial");
    SelectObject(dc, underlined);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmUnderlined, 1);
    // Four blanks have a width but no glyph ink, so whatever is found below can only be the line
    // itself.
    int width = Width(dc, "    ");
    TextOut(dc, 0, 0, "    ", 4);
    // Blanks show nothing but their underline: a solid row below the baseline.
    Ink line = InkOf(dc, RECT{0, 0, 100, 30}, White);
    ASSERT_TRUE(line.Any());
    // The text is drawn at y = 0, so the baseline is at row tmAscent. The underline must start
    // there or lower and still end within the cell.
    EXPECT_GE(line.top, tm.tmAscent);
    EXPECT_LT(line.bottom, tm.tmHeight + 1);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, width);
    RECT all{0, 0, 100, 30};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, struck);
    TextOut(dc, 0, 0, "    ", 4);
    Ink strike = InkOf(dc, RECT{0, 0, 100, 30}, White);
    ASSERT_TRUE(strike.Any());
    EXPECT_LT(strike.bottom, tm.tmAscent) << "above the baseline";
    EXPECT_GT(strike.top, tm.tmInternalLeading);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

TEST_F(TextTest, ExtTextOutFillsAndClipsToItsRectangle)
{
    HDC dc = MakeCanvas(60, 30);
    SetBkColor(dc, Blue);
    SetBkMode(dc, TRANSPARENT);
    RECT box{10, 5, 30, 25};
    // A null text with a count of 0 is valid here: the call then only fills the rectangle and
    // still answers TRUE.
    ASSERT_TRUE(ExtTextOut(dc, 12, 6, ETO_OPAQUE, &box, nullptr, 0, nullptr));
    EXPECT_EQ(CountNot(dc, box, Blue), 0) << "ETO_OPAQUE fills whatever the mode";
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 60, 5}, White), 0);

    RECT all{0, 0, 60, 30};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The clip ends at column 8 while the text starts at column 2 and runs on well past it, so any
    // ink from column 8 onwards would mean the clip was ignored.
    RECT clip{0, 0, 8, 30};
    ExtTextOut(dc, 2, 2, ETO_CLIPPED, &clip, "WWWW", 4, nullptr);
    Ink ink = InkOf(dc, all, White);
    ASSERT_TRUE(ink.Any());
    EXPECT_LE(ink.right, 8);

    // Advances given per character place each glyph.
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The first advance puts the second "i" at x = 30, however narrow the glyph is. The second
    // advance only moves the position after the last glyph.
    int dx[] = {30, 10};
    ExtTextOut(dc, 0, 0, 0, nullptr, "ii", 2, dx);
    // Starting at column 20 skips the first "i", so the left edge found belongs to the second one.
    Ink secondI = InkOf(dc, RECT{20, 0, 60, 30}, White);
    ASSERT_TRUE(secondI.Any());
    EXPECT_GE(secondI.left, 30);
}

} // namespace
