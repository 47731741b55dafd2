// A painted list, read back from the presented frame and checked by what
// matters: which rows carry the selection bar and in what colours, the
// background the parent chooses, the focus rectangle, greyed text, and text
// that stays on its row (line breaks) or moves to its tab stop.

#include "listbox_fixture.h"

#include "platform/headless.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A limit below 0x40 in each channel separates the normal text colour from the grey of a disabled
// list, which must not pass.
bool IsDark(COLORREF c)
{
    return RedOf(c) < 0x40 && GreenOf(c) < 0x40 && BlueOf(c) < 0x40;
}

} // namespace

// Adds pixel reading to the list fixture. A row here is a row of the view counted from its top,
// which equals the item index as long as the list is not scrolled.
class ListBoxPaintTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        TEXTMETRIC metrics;
        HDC dc = GetDC(m_parent);
        // GetTextMetrics measures the font selected into the DC, so the system font has to go in
        // first. The row arithmetic below depends on the list using that same font.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        GetTextMetrics(dc, &metrics);
        ReleaseDC(m_parent, dc);
        m_rowHeight = metrics.tmHeight;
        m_aveCharWidth = metrics.tmAveCharWidth;
    }
    // Pixels come from the last presented frame, so a change can be read only after this has let
    // the pending paint run.
    void Show()
    {
        headless::Pump();
    }
    // A presented pixel of the list, in the list's client coordinates.
    COLORREF Pixel(int x, int y)
    {
        POINT p{x, y};
        // The frame is read through the parent, so a point in the list has to be moved into the
        // parent's client coordinates first.
        MapWindowPoints(m_list, m_parent, &p, 1);
        return headless::PresentedPixel(m_parent, p.x, p.y);
    }
    std::vector<COLORREF> RowPixels(int row)
    {
        RECT client;
        GetClientRect(m_list, &client);
        std::vector<COLORREF> pixels;
        // The lower bound belongs to the row and the upper one to the next. With rows 16 pixels
        // high, row 1 is y 16 to 31.
        for (int y = row * m_rowHeight; y < (row + 1) * m_rowHeight; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // The rightmost column of the row holding a pixel other than `background`; -1 if none.
    int InkRight(int row, COLORREF background)
    {
        RECT client;
        GetClientRect(m_list, &client);
        int right = -1;
        // The outermost pixel on every side is left out, because a focus rectangle runs there and
        // would count as ink.
        for (int y = row * m_rowHeight + 1; y < (row + 1) * m_rowHeight - 1; ++y)
            for (int x = 1; x < client.right - 1; ++x)
                if (Pixel(x, y) != background)
                    right = std::max(right, x);
        return right;
    }
    // Columns form the outer loop, so the first differing pixel found is the leftmost one in the
    // row. The answer is -1 if the row is blank from fromX on.
    int InkLeftFrom(int row, int fromX, COLORREF background)
    {
        RECT client;
        GetClientRect(m_list, &client);
        for (int x = fromX; x < client.right - 1; ++x)
            for (int y = row * m_rowHeight + 1; y < (row + 1) * m_rowHeight - 1; ++y)
                if (Pixel(x, y) != background)
                    return x;
        return -1;
    }

    int m_rowHeight = 0;
    int m_aveCharWidth = 0;
};

TEST_F(ListBoxPaintTest, SelectedRowsCarryTheHighlightBarAndTheOthersTheWindowColour)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // Six rows for four items: the two rows left over must show the plain window colour as well.
    CreateList(LBS_MULTIPLESEL, 6);
    Add({"first", "second", "third", "fourth"});
    Send(LB_SETSEL, TRUE, 1);
    Send(LB_SETSEL, TRUE, 3);
    // Without the focus no focus rectangle is drawn, so the samples on the row edges show the bar
    // itself.
    SetFocus(0);
    Show();

    for (int row = 0; row < 6; ++row) {
        bool selected = row == 1 || row == 3;
        COLORREF expected = selected ? highlight : window;
        // At x 190 of a list 200 wide the short texts are far to the left. The middle, first and
        // last line of each row together show that the bar fills its row and does not run into the
        // next.
        EXPECT_EQ(Pixel(190, row * m_rowHeight + m_rowHeight / 2), expected) << "row " << row;
        EXPECT_EQ(Pixel(190, row * m_rowHeight), expected) << "top of row " << row;
        EXPECT_EQ(Pixel(190, (row + 1) * m_rowHeight - 1), expected) << "bottom of row " << row;
    }
    std::vector<COLORREF> selectedRow = RowPixels(1);
    EXPECT_TRUE(std::count(selectedRow.begin(), selectedRow.end(), GetSysColor(COLOR_HIGHLIGHTTEXT)) > 0)
        << "the selected item's text in the highlight text colour";
    std::vector<COLORREF> plainRow = RowPixels(2);
    EXPECT_TRUE(std::any_of(plainRow.begin(), plainRow.end(), IsDark)) << "the other items' text in the window text";

    Send(LB_SETSEL, FALSE, 1); // a change shows at the next paint
    Show();
    EXPECT_EQ(Pixel(190, m_rowHeight + m_rowHeight / 2), window);
    EXPECT_EQ(Pixel(190, 3 * m_rowHeight + m_rowHeight / 2), highlight);
}

TEST_F(ListBoxPaintTest, TheParentsBrushPaintsTheBackground)
{
    HBRUSH green = CreateSolidBrush(Rgb(0, 128, 0));
    m_ctlColorBrush = green;
    CreateList(0, 4);
    Add({"a", "b"});
    Send(LB_SETCURSEL, 0);
    Show();
    // The count shows that the parent was really asked for a brush. The selected row keeps the
    // highlight colour all the same; the brush fills the rest.
    EXPECT_GT(m_ctlColorRequests, 0);
    EXPECT_EQ(Pixel(150, m_rowHeight / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(150, m_rowHeight + m_rowHeight / 2), Rgb(0, 128, 0));
    EXPECT_EQ(Pixel(150, 3 * m_rowHeight + 2), Rgb(0, 128, 0)) << "below the last item too";
    // The list goes before its brush is deleted, so no later paint can use a brush that no longer
    // exists.
    DestroyWindow(m_list);
    m_ctlColorBrush = 0;
    DeleteObject(green);
}

TEST_F(ListBoxPaintTest, TheFocusRectangleFramesTheCaretRowWhileTheListHasTheFocus)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    CreateList(0, 4);
    Add({"a", "b", "c"});
    Send(LB_SETCURSEL, 1);
    Show();
    // Counts the pixels on the top line of row 1 that are not the bar's colour. It reads the
    // current frame at every call, so it has to follow a Show.
    auto topEdgeChanged = [&] {
        int changed = 0;
        for (int x = 0; x < 200; ++x)
            changed += Pixel(x, m_rowHeight) != highlight;
        return changed;
    };
    EXPECT_EQ(topEdgeChanged(), 0);
    SetFocus(m_list);
    Show();
    // A frame with a dot on every other pixel changes about 100 of the 200, so 50 leaves room for
    // the exact pattern.
    EXPECT_GT(topEdgeChanged(), 50) << "a dotted frame on the row's edge";
    SetFocus(m_parent);
    Show();
    EXPECT_EQ(topEdgeChanged(), 0);
}

TEST_F(ListBoxPaintTest, ADisabledListGreysItsText)
{
    CreateList(0, 3);
    Add({"WWWW"});
    Show();
    std::vector<COLORREF> enabled = RowPixels(0);
    EXPECT_TRUE(std::any_of(enabled.begin(), enabled.end(), IsDark));

    // The test does not invalidate the list itself, so the grey text appears only if the change of
    // state brings its own repaint.
    EnableWindow(m_list, FALSE);
    Show();
    std::vector<COLORREF> disabled = RowPixels(0);
    EXPECT_FALSE(std::any_of(disabled.begin(), disabled.end(), IsDark));
    EXPECT_TRUE(std::count(disabled.begin(), disabled.end(), GetSysColor(COLOR_GRAYTEXT)) > 0);
}

TEST_F(ListBoxPaintTest, AnItemWithLineBreaksKeepsToItsRow)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    CreateList(0, 4);
    Add({"one\r\ntwo", "onetwo"});
    Show();
    int withBreak = InkRight(0, window);
    // Two blank rows would both answer -1 and compare equal, so it must first be certain that
    // something was drawn.
    EXPECT_GT(withBreak, 0);
    EXPECT_EQ(withBreak, InkRight(1, window)) << "the line-break bytes take no room and draw nothing";
    // The list has two items, so row 2 is empty unless the second line of the first item was drawn
    // lower down.
    EXPECT_EQ(InkRight(2, window), -1) << "nothing spills onto the next row";
}

TEST_F(ListBoxPaintTest, TabsMoveTextToTheTabStops)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    CreateList(LBS_USETABSTOPS, 4);
    Add({"\tb"});
    Show();
    // No stops given: every 32 dialog units, eight average characters.
    int start = InkLeftFrom(0, 0, window);
    // The text may begin a little after the stop, as a glyph can have blank space on its left, but
    // by less than one average character.
    EXPECT_GE(start, 8 * m_aveCharWidth);
    EXPECT_LT(start, 9 * m_aveCharWidth);

    // Four dialog units make one average character, so a stop at 60 lies 15 characters in. The
    // message takes the number of stops and a pointer to 16-bit values.
    const int16_t stops[] = {60};
    Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    Show();
    start = InkLeftFrom(0, 0, window);
    EXPECT_GE(start, 15 * m_aveCharWidth);
    EXPECT_LT(start, 16 * m_aveCharWidth);
}
