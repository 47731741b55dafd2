// What a box paints, checked by the features that matter: the background and
// its colour, the selection bar on the selected range's row, greyed text, the
// border; and what a change invalidates: only the rows it touched.

#include "edit_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Gives the area waiting to be painted, or an empty rectangle if there is none, so both outcomes
// can be compared with ==. Asking leaves the area pending: it must be read before Pump paints, and
// Pump is needed before the next measurement.
RECT UpdateRect(HWND hwnd)
{
    RECT rect{};
    if (!GetUpdateRect(hwnd, &rect, FALSE))
        return RECT{};
    return rect;
}

} // namespace

// Turns rows and columns of text into pixels and looks at what the box has drawn there. The sums
// count from the margins in steps of LineHeight and CharWidth, so they hold for unscrolled text in
// a font whose characters are all equally wide.
class EditPaintTest : public EditTest {
protected:
    // How many pixels of a colour a stretch of one pixel row holds.
    int CountInRow(COLORREF colour, int y, int fromX, int toX)
    {
        int count = 0;
        for (int x = fromX; x < toX; ++x)
            count += Pixel(x, y) == colour;
        return count;
    }
    // A row's text is sampled halfway down, where the strokes of its glyphs are crossed; its bare
    // background is sampled one pixel below its top instead.
    int RowMiddle(int row) const { return MarginY + row * LineHeight() + LineHeight() / 2; }
    // The darkest red, green or blue value within the first `columns`
    // characters of a row: glyphs are smoothed, so their darkest pixels show
    // the colour they were drawn in.
    int Darkest(int row, int columns)
    {
        // 255 is also the answer for a stretch of pure white. The lowest of the three channels
        // counts, so the result stands for a text colour as long as that is a shade of grey; pure
        // red would answer 0.
        int darkest = 255;
        for (int y = MarginY + row * LineHeight(); y < MarginY + (row + 1) * LineHeight(); ++y)
            for (int x = MarginX; x < MarginX + columns * CharWidth(); ++x) {
                COLORREF c = Pixel(x, y);
                darkest = std::min({darkest, int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c))});
            }
        return darkest;
    }
};

TEST_F(EditPaintTest, TheSelectionShowsInTheHighlightColoursOnItsRowWhileFocused)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    CreateEdit(ES_MULTILINE, "hello world\r\nsecond line");
    Focus();
    SetSel(6, 11); // "world"
    Pump();
    const int y = RowMiddle(0);
    const int selLeft = MarginX + 6 * CharWidth();
    const int selRight = MarginX + 11 * CharWidth();
    // Sampled near the top of the row, clear of the glyphs, and a pixel or two away from the bar's
    // edges, so the check does not hang on the exact edge column.
    EXPECT_EQ(Pixel(selLeft + 1, MarginY + 1), highlight) << "the bar starts at the selection";
    EXPECT_EQ(Pixel(selLeft - 2, MarginY + 1), GetSysColor(COLOR_WINDOW)) << "and not before it";
    EXPECT_EQ(Pixel(selRight + 2, MarginY + 1), GetSysColor(COLOR_WINDOW)) << "nor after it";
    EXPECT_GT(CountInRow(GetSysColor(COLOR_HIGHLIGHTTEXT), y, selLeft, selRight), 0) << "the selected text";
    EXPECT_GT(CountInRow(GetSysColor(COLOR_WINDOWTEXT), y, MarginX, selLeft), 0) << "the text before it";
    EXPECT_EQ(CountInRow(highlight, RowMiddle(1), 0, 200), 0) << "the other row has no bar";

    // The selection itself remains when the focus moves; just its bar has to go.
    SetFocus(m_parent);
    Pump();
    EXPECT_EQ(CountInRow(highlight, y, 0, 200), 0) << "hidden without the focus";

    // This box never gets the focus, so the bar it shows can come from the style alone.
    CreateEdit(ES_MULTILINE | ES_NOHIDESEL, "hello world");
    SetSel(6, 11);
    Pump();
    EXPECT_EQ(Pixel(selLeft + 1, MarginY + 1), highlight) << "ES_NOHIDESEL keeps it shown";
}

// A selection that collapses takes its bar off the screen, however it
// collapses: a plain arrow key, Ctrl+End, a click.
TEST_F(EditPaintTest, ASelectionThatCollapsesLeavesNoBarBehind)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const std::function<void()> collapses[] = {
        [&] { Press(VK_RIGHT); },
        [&] { Press(VK_LEFT); },
        [&] { Press(VK_END, headless::ModCtrl); },
        [&] {
            POINT at = ScreenPointOf(2, 1);
            headless::Click(at.x, at.y);
        },
    };
    int which = 0;
    // Each way of collapsing gets a fresh box with the same selection, so none starts from what
    // the one before left.
    for (const auto& collapse : collapses) {
        SCOPED_TRACE(which++);
        CreateEdit(ES_MULTILINE, "hello world\r\nsecond line");
        Focus();
        SetSel(6, 11);
        Pump();
        // Makes sure that the bar was really drawn; otherwise finding none afterwards would pass
        // without proving anything.
        ASSERT_GT(CountInRow(highlight, MarginY + 1, 0, 200), 0);
        collapse();
        Pump();
        EXPECT_EQ(CountInRow(highlight, MarginY + 1, 0, 200), 0);
    }
}

TEST_F(EditPaintTest, TheBackgroundIsWhatTheParentAnswersOrTheWindowColour)
{
    CreateEdit(ES_MULTILINE, "text");
    // A point far right of and below the short text, where nothing but background is painted.
    EXPECT_EQ(Pixel(150, 80), GetSysColor(COLOR_WINDOW));
    const COLORREF yellow = Rgb(255, 255, 0);
    m_ctlColorBrush = CreateSolidBrush(yellow);
    // A new brush does not repaint the box by itself; the parent's answer shows with the next
    // painting.
    InvalidateRect(m_edit, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(150, 80), yellow);
    EXPECT_EQ(Pixel(0, 0), yellow) << "the margins too";
    m_ctlColorBrush = 0;
}

TEST_F(EditPaintTest, ADisabledBoxGreysItsText)
{
    CreateEdit(0, "WWWW");
    // One channel stands for the colour, which works as long as the system's grey text is a
    // neutral grey.
    const int grey = RedOf(GetSysColor(COLOR_GRAYTEXT));
    EXPECT_LT(Darkest(0, 4), grey / 2) << "enabled text is drawn dark";
    EnableWindow(m_edit, FALSE);
    Pump();
    EXPECT_EQ(Darkest(0, 4), grey) << "disabled text is drawn in the grey text colour";
}

TEST_F(EditPaintTest, APasswordBoxShowsItsMaskCharacterInPlaceOfEachCharacter)
{
    // A plain box holding the mask characters is the reference. If the password box drew a mask
    // for each byte, it would show five, and the pixel rows would differ.
    CreateEdit(0, "****");
    std::vector<COLORREF> masked;
    for (int x = 0; x < 60; ++x)
        masked.push_back(Pixel(x, RowMiddle(0)));
    CreateEdit(ES_PASSWORD, "p\xC3\xA9ss"); // four characters, five bytes
    std::vector<COLORREF> password;
    for (int x = 0; x < 60; ++x)
        password.push_back(Pixel(x, RowMiddle(0)));
    EXPECT_EQ(password, masked);
}

TEST_F(EditPaintTest, ABorderIsAOnePixelFrameAroundTheClientArea)
{
    CreateEdit(WS_BORDER, "x", 100, 30);
    RECT client;
    GetClientRect(m_edit, &client);
    // One pixel goes on each side: 100 - 2 = 98 and 30 - 2 = 28.
    EXPECT_EQ(client, (RECT{0, 0, 98, 28}));
    POINT corner{0, 0};
    // The frame lies outside the client area, so it is read in the parent's coordinates: one pixel
    // before the client's origin at the top left, and 98 after it at the right.
    MapWindowPoints(m_edit, m_parent, &corner, 1);
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(headless::PresentedPixel(m_parent, corner.x - 1, corner.y - 1), frame);
    EXPECT_EQ(headless::PresentedPixel(m_parent, corner.x + 50, corner.y - 1), frame);
    EXPECT_EQ(headless::PresentedPixel(m_parent, corner.x + 98, corner.y + 20), frame);
    EXPECT_EQ(Pixel(50, 20), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditPaintTest, AChangeInvalidatesOnlyTheRowsItTouches)
{
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    CreateEdit(ES_MULTILINE, text.c_str(), 200, 2 * MarginY + 10 * LineHeight());
    Focus();
    // Paints what creation and the focus left pending, so that the first rectangle below belongs
    // to the caret move alone.
    Pump();
    RECT client;
    GetClientRect(m_edit, &client);
    const int lh = LineHeight();

    const int row3 = int(Send(EM_LINEINDEX, 3));
    SetSel(row3 + 2, row3 + 2);
    EXPECT_EQ(UpdateRect(m_edit), RECT{}) << "a caret move paints nothing";
    Send(WM_CHAR, 'x');
    // The whole width of the row is invalid, margins included, because a change can shift or
    // remove everything behind it.
    EXPECT_EQ(UpdateRect(m_edit), (RECT{0, MarginY + 3 * lh, client.right, MarginY + 4 * lh})) << "one row";
    Pump();

    Send(WM_CHAR, VK_RETURN);
    EXPECT_EQ(UpdateRect(m_edit), (RECT{0, MarginY + 3 * lh, client.right, client.bottom}))
        << "a new row moves every row below it";
    Pump();

    // Asked again because Enter has just split row 3 and given row 4 a new start. row3 still
    // holds, since both edits came after it.
    const int row4 = int(Send(EM_LINEINDEX, 4));
    SetSel(row3 + 1, row4 + 1);
    EXPECT_EQ(UpdateRect(m_edit), (RECT{0, MarginY + 3 * lh, client.right, MarginY + 5 * lh}))
        << "selecting across the break: the two rows it covers";
    Pump();
    // The start stays and the end moves by one character within row 4, so row 3 looks the same and
    // need not be painted.
    SetSel(row3 + 1, row4 + 2);
    EXPECT_EQ(UpdateRect(m_edit), (RECT{0, MarginY + 4 * lh, client.right, MarginY + 5 * lh}))
        << "growing the selection: only the row where its end moved";
}

TEST_F(EditPaintTest, TheCaretShowsWithTheFocusOnly)
{
    CreateEdit(ES_MULTILINE, "", 100, 50);
    // The box is empty, so nothing but the caret can change this pixel at the left margin.
    const int x = MarginX;
    const int y = MarginY + LineHeight() / 2;
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_WINDOW));
    Focus();
    Pump();
    EXPECT_NE(Pixel(x, y), GetSysColor(COLOR_WINDOW)) << "the caret at the start of the empty box";
    SetFocus(m_parent);
    Pump();
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditPaintTest, CentredAndRightAlignedRowsSitInTheMiddleAndAtTheEnd)
{
    struct Case {
        LONG style;
        int firstInk; // the first column of pixels the text should reach
    };
    const int width = 200;
    CreateEdit(ES_MULTILINE, "WW", width, 40);
    const int textWidth = 2 * CharWidth();
    const int formatWidth = width - 2 * MarginX;
    // The leftover width is formatWidth - textWidth: left-aligned text has all of it on its right,
    // centred text half on each side, and right-aligned text sits one pixel short of the far end.
    const Case cases[] = {
        {ES_LEFT, MarginX},
        {ES_CENTER, MarginX + (formatWidth - textWidth) / 2},
        {ES_RIGHT, MarginX + formatWidth - textWidth - 1},
    };
    for (const Case& c : cases) {
        CreateEdit(ES_MULTILINE | c.style, "WW", width, 40);
        // Columns are searched from the left, and both loops stop at the first pixel that is not
        // background. Without any ink it stays at -1, which the comparison below rejects.
        int first = -1;
        for (int x = 0; x < width && first < 0; ++x)
            for (int y = MarginY; y < MarginY + LineHeight() && first < 0; ++y)
                if (Pixel(x, y) != GetSysColor(COLOR_WINDOW))
                    first = x;
        // One pixel of tolerance covers rounding and the small gap a glyph may leave at its left
        // edge.
        EXPECT_NEAR(first, c.firstInk, 1) << "style " << c.style;
    }
}
