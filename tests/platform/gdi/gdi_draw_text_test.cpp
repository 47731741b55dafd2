// DrawText: line breaks, word wrap, DT_CALCRECT, alignment, access-key
// prefixes, tabs and clipping, checked by where the ink falls.

#include "gdi_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using DrawTextTest = GdiTest;

// For each pixel row, whether it holds ink; and the ink's columns.
struct InkRows {
    // One entry per row of the canvas, true where at least one pixel of that row differs from the
    // background.
    std::vector<bool> rows;
    // With no ink at all, left stays at 1 << 30 and right at -1, so left > right marks an empty
    // scan and the first inked pixel sets both.
    int left = 1 << 30;
    int right = -1;
};

// Reads the pixels back from the context, so a test judges what was really painted rather than
// what DrawText reported.
InkRows Scan(HDC dc, int w, int h, COLORREF background = White)
{
    InkRows ink;
    ink.rows.assign(size_t(h), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(dc, x, y) != background) {
                ink.rows[size_t(y)] = true;
                ink.left = std::min(ink.left, x);
                // One past the last inked column, so it compares directly with the exclusive right
                // edge of a RECT.
                ink.right = std::max(ink.right, x + 1);
            }
    return ink;
}

// Which of the lines (each `lineHeight` high from the top) hold ink.
std::string LinesWithInk(const InkRows& ink, int lineHeight, int lines)
{
    std::string out;
    for (int i = 0; i < lines; ++i) {
        bool any = false;
        // The second bound stops at the bottom of the canvas; a line that lies wholly below it
        // counts as empty.
        for (int y = i * lineHeight; y < (i + 1) * lineHeight && y < int(ink.rows.size()); ++y)
            any = any || ink.rows[size_t(y)];
        out += any ? '#' : '.';
    }
    return out;
}

int LineHeight(HDC dc)
{
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm.tmHeight;
}

// The extent packs both dimensions into one value, the width in the low word.
int Width(HDC dc, const char* text) { return LoWord(GetTextExtent(dc, text, int(std::strlen(text)))); }

TEST_F(DrawTextTest, LineBreaksAndCalcRect)
{
    HDC dc = MakeCanvas(200, 100);
    int h = LineHeight(dc);
    struct Case {
        const char* text;
        UINT format;
        std::vector<const char*> lines; // as they are laid out
    };
    // A break at the very end opens no further line, an empty line between two breaks still takes
    // its height, and under DT_SINGLELINE the break characters take no width, hence "onetwo".
    // Empty text has no lines and so no height.
    const Case cases[] = {
        {"one", 0, {"one"}},
        {"one\r\ntwo", 0, {"one", "two"}},
        {"one\nlonger two", 0, {"one", "longer two"}},
        {"one\rtwo", 0, {"one", "two"}},
        {"one\r\n\r\nthree", 0, {"one", "", "three"}},
        {"trailing\r\n", 0, {"trailing"}},
        {"one\r\ntwo", DT_SINGLELINE, {"onetwo"}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since DT_CALCRECT writes its result into the rectangle. The
        // corner at 10, 10 tells the returned height from the bottom edge: two lines return 2 * h
        // but end at 10 + 2 * h.
        RECT r{10, 10, 190, 90};
        int lines = int(c.lines.size());
        int widest = 0;
        for (const char* line : c.lines)
            widest = std::max(widest, Width(dc, line));
        int height = DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, lines * h) << c.text;
        EXPECT_EQ(r.bottom, 10 + lines * h) << c.text;
        EXPECT_EQ(r.right, 10 + widest) << c.text;
        EXPECT_EQ(r.left, 10);
    }
    EXPECT_EQ(CountNot(dc, RECT{0, 0, 200, 100}, White), 0) << "DT_CALCRECT draws nothing";
}

TEST_F(DrawTextTest, WordsWrapAtTheRightEdge)
{
    HDC dc = MakeCanvas(300, 120);
    SetBkMode(dc, TRANSPARENT);
    int h = LineHeight(dc);
    // Room for "alpha beta" but not for "alpha beta alpha".
    int width = Width(dc, "alpha beta") + 2;
    // Guards the premise of the test: if the third word fitted, the line would break elsewhere and
    // the heights below would mean nothing.
    ASSERT_LT(width, Width(dc, "alpha beta alpha"));
    RECT r{0, 0, width, 120};
    const char* text = "alpha beta alpha beta";
    // Measuring shrinks the rectangle to the text, so it works on a copy and r keeps the wrapping
    // width for the real drawing.
    RECT calc = r;
    EXPECT_EQ(DrawText(dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT), 2 * h);
    EXPECT_EQ(calc.right, Width(dc, "alpha beta")) << "the widest line, without the blank at the break";
    EXPECT_EQ(DrawText(dc, text, -1, &r, DT_WORDBREAK), 2 * h);
    InkRows ink = Scan(dc, 300, 120);
    // Four line heights are looked at though two are expected, so a stray third line would show.
    EXPECT_EQ(LinesWithInk(ink, h, 4), "##..");
    EXPECT_LE(ink.right, width);

    // A word wider than the line is broken between characters, so all of it shows.
    RECT narrow{0, 0, Width(dc, "abc"), 200};
    // The returned height divided by the line height gives the number of lines: nine letters in
    // the room of three make three.
    int lines = DrawText(dc, "abcdefghi", -1, &narrow, DT_WORDBREAK | DT_CALCRECT) / h;
    EXPECT_EQ(lines, 3);
    // Explicit breaks still break inside wrapped text.
    RECT wide{0, 0, 300, 200};
    // "b c" fits easily in 300 pixels, so the second line can only come from the explicit break.
    EXPECT_EQ(DrawText(dc, "a\r\nb c", -1, &wide, DT_WORDBREAK | DT_CALCRECT), 2 * h);
}

TEST_F(DrawTextTest, AlignmentAndVerticalCentring)
{
    HDC dc = MakeCanvas(200, 60);
    SetBkMode(dc, TRANSPARENT);
    int w = Width(dc, "Mid");
    int h = LineHeight(dc);
    struct Case {
        UINT format;
        int expectedLeft; // where the text's cell starts
        int expectedTop;
    };
    // The rectangle drawn into is 160 wide (20 to 180) and 40 high (10 to 50). Halves round down:
    // a text 21 wide is centred at 20 + 139 / 2 = 89.
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, 20, 10},
        {DT_CENTER | DT_SINGLELINE, 20 + (160 - w) / 2, 10},
        {DT_RIGHT | DT_SINGLELINE, 180 - w, 10},
        {DT_VCENTER | DT_SINGLELINE, 20, 10 + (40 - h) / 2},
        {DT_BOTTOM | DT_SINGLELINE, 20, 50 - h},
    };
    // The ink of "Mid" drawn at the left top corner tells where its cell is.
    RECT probe{0, 0, 200, 60};
    DrawText(dc, "Mid", -1, &probe, DT_SINGLELINE);
    InkRows reference = Scan(dc, 200, 60);
    int firstInkRow = 0;
    while (!reference.rows[size_t(firstInkRow)])
        ++firstInkRow;
    for (const Case& c : cases) {
        // The probe rectangle covers the whole canvas, so this wipes the ink of the reference or
        // of the previous case before the next scan.
        FillRect(dc, &probe, HBRUSH(GetStockObject(WHITE_BRUSH)));
        RECT r{20, 10, 180, 50};
        DrawText(dc, "Mid", 3, &r, c.format);
        InkRows ink = Scan(dc, 200, 60);
        // Ink need not start at the edge of the cell. Subtracting the reference ink cancels that
        // gap: if the reference starts at column 1 and this ink at 21, the cell starts at 20.
        EXPECT_EQ(ink.left - reference.left, c.expectedLeft) << c.format;
        int top = 0;
        while (!ink.rows[size_t(top)])
            ++top;
        EXPECT_EQ(top - firstInkRow, c.expectedTop) << c.format;
    }
}

TEST_F(DrawTextTest, PrefixesUnderlineTheAccessKey)
{
    HDC dc = MakeCanvas(200, 40);
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 200, 40};
    RECT calc = r;
    DrawText(dc, "&File", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, Width(dc, "File")) << "the mark takes no room";
    // The previous measurement overwrote calc, so each one starts again from the full rectangle.
    calc = r;
    DrawText(dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, Width(dc, "A&B")) << "&& is one &";
    calc = r;
    DrawText(dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(calc.right, Width(dc, "A&&B"));

    // The underline lies below the baseline, under the marked letter only.
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    DrawText(dc, "&File", -1, &r, DT_SINGLELINE);
    int underlineRowInk = 0;
    // Counts columns, not pixels: a column inked in both rows below the baseline adds only one, so
    // the sum is the underline's width whether it is one row thick or two.
    for (int x = 0; x < 200; ++x)
        underlineRowInk += GetPixel(dc, x, tm.tmAscent + 1) != White || GetPixel(dc, x, tm.tmAscent + 2) != White;
    FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The same string without prefix handling is the control: it has no underline, so the two rows
    // must stay blank.
    DrawText(dc, "&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    int plainRowInk = 0;
    for (int x = 0; x < 200; ++x)
        plainRowInk += GetPixel(dc, x, tm.tmAscent + 1) != White || GetPixel(dc, x, tm.tmAscent + 2) != White;
    // One pixel of slack either way; a line under the whole word would be far wider than "F".
    EXPECT_GE(underlineRowInk, Width(dc, "F") - 1);
    EXPECT_LE(underlineRowInk, Width(dc, "F") + 1);
    EXPECT_EQ(plainRowInk, 0);
}

TEST_F(DrawTextTest, TabsExpandAndClippingHoldsToTheRectangle)
{
    HDC dc = MakeCanvas(300, 40);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    RECT r{0, 0, 300, 40};
    RECT calc = r;
    DrawText(dc, "a\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // Without DT_TABSTOP the stops are 8 average characters apart, measured from the left edge and
    // not from the end of "a". With an average width of 6, "b" starts at 48.
    EXPECT_EQ(calc.right, 8 * tm.tmAveCharWidth + Width(dc, "b"));
    SetBkMode(dc, TRANSPARENT);
    // DT_TABSTOP: the high byte is the number of characters per tab (4 << 8
    // is not DT_CALCRECT here, so the text is drawn).
    DrawText(dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    // Starts just past the cell of "a" and tests strips one pixel wide, so b ends at the first
    // inked column of the second letter, or at 300 if there is none.
    int b = Width(dc, "a") + 1;
    while (b < 300 && CountNot(dc, RECT{b, 0, b + 1, 40}, White) == 0)
        ++b;
    // The slack allows for the gap between a cell's edge and its ink: with an average width of 6
    // the stop is at 24 and 23 to 26 pass.
    EXPECT_GE(b, 4 * tm.tmAveCharWidth - 1);
    EXPECT_LE(b, 4 * tm.tmAveCharWidth + 2);
    FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));

    // Only 20 pixels wide, far too narrow for eight capital Ws, so the text has to be cut at the
    // right edge.
    RECT small{10, 5, 30, 15};
    DrawText(dc, "WWWWWWWW", -1, &small, DT_SINGLELINE);
    InkRows clipped = Scan(dc, 300, 40);
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 30);
    FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The same text and rectangle now reach past column 30, which shows that the earlier limit
    // came from clipping and not from short text.
    DrawText(dc, "WWWWWWWW", -1, &small, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Scan(dc, 300, 40).right, 30);
}

} // namespace
