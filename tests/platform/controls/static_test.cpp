// The "Static" class: how its text lies in the painted picture (rows,
// alignment, access-key marks), its background, icons and rectangles, and
// its transparency to the mouse.

#include "controls_fixture.h"

namespace {

constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF White = Rgb(255, 255, 255);
constexpr COLORREF Red = Rgb(255, 0, 0);
constexpr COLORREF ButtonFace = Rgb(192, 192, 192);

// Sizes and positions are taken from the system font's measured height and average width, so the
// expected rows and columns don't depend on one particular font size.
class StaticTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_lineHeight = SystemFontHeight();
        m_charWidth = SystemFontAverageWidth();
        m_red = CreateSolidBrush(Red);
        m_ctlColorBrush = m_red; // text on red: ink is whatever is not red
    }
    void TearDown() override
    {
        // The brush goes while the base fixture is still up, the reverse of the order in SetUp.
        DeleteObject(m_red);
        ControlsTest::TearDown();
    }
    // The height is given in text rows. The default of four leaves a spare row below the three
    // that the tallest case expects, so the window's edge doesn't cut the count short. Labels made
    // here share the place 10, 10, so a test that needs several at once calls Create itself.
    HWND Label(LONG style, const char* text, int width, int lines = 4)
    {
        return Create("Static", text, style, 10, 10, width, lines * m_lineHeight);
    }
    int m_lineHeight = 0;
    int m_charWidth = 0;
    HBRUSH m_red = 0;
};

TEST_F(StaticTest, TextRowsFollowTheStyle)
{
    struct Case {
        const char* name;
        LONG style;
        const char* text;
        int lines;
    };
    // Wide enough for about one word of "alpha beta gamma" per row.
    const Case cases[] = {
        {"left wraps", SS_LEFT, "alpha beta gamma", 3},
        {"centre wraps", SS_CENTER, "alpha beta gamma", 3},
        {"right wraps", SS_RIGHT, "alpha beta gamma", 3},
        {"no word wrap", SS_LEFTNOWORDWRAP, "alpha beta gamma", 1},
        {"simple", SS_SIMPLE, "alpha beta gamma", 1},
        {"line breaks kept", SS_LEFT, "a\r\nb\nc", 3},
        {"simple keeps one line", SS_SIMPLE, "a\r\nb", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seven average characters hold "alpha" (5) but not "alpha beta" (10), so a style that
        // wraps breaks at each space and gives three rows.
        HWND label = Label(c.style, c.text, 7 * m_charWidth);
        Pump();
        EXPECT_EQ(InkLines(Pixels(label), Red, m_lineHeight).size(), size_t(c.lines));
        // The next case puts its label in the same place, so this one must be gone first.
        DestroyWindow(label);
        Pump();
    }
}

TEST_F(StaticTest, AlignmentPlacesTheInk)
{
    const int width = 30 * m_charWidth;
    HWND left = Label(SS_LEFT, "word", width, 1);
    Pump();
    auto [leftStart, leftEnd] = InkColumns(Pixels(left), Red);
    // The low four bits hold one number, not separate flags, so the old alignment is cleared
    // before the new one is set. Without that, going from SS_RIGHT (2) to SS_CENTER (1) would give
    // 3, which is SS_ICON.
    SetWindowLong(left, GWL_STYLE, (GetWindowLong(left, GWL_STYLE) & ~0xF) | SS_RIGHT);
    SetWindowText(left, "word"); // new text repaints
    Pump();
    auto [rightStart, rightEnd] = InkColumns(Pixels(left), Red);
    SetWindowLong(left, GWL_STYLE, (GetWindowLong(left, GWL_STYLE) & ~0xF) | SS_CENTER);
    SetWindowText(left, "word");
    Pump();
    auto [centreStart, centreEnd] = InkColumns(Pixels(left), Red);

    EXPECT_LT(leftStart, 2);
    EXPECT_GT(rightEnd, width - 3);
    // Compares the gap on the left with the gap on the right: in a label 100 wide, ink from column
    // 40 to 59 leaves 40 on both sides. Two pixels of slack cover odd widths and the glyphs' own
    // side space.
    EXPECT_NEAR(centreStart, width - 1 - centreEnd, 2);
    EXPECT_EQ(leftEnd - leftStart, rightEnd - rightStart);
}

// "&" marks the access key (drawn as an underline) unless SS_NOPREFIX.
TEST_F(StaticTest, AccessKeyMarksTakeNoRoomUnlessNoPrefix)
{
    HWND marked = Label(SS_LEFT, "&File", 20 * m_charWidth, 1);
    // Created at 40 and 70 down, not through Label, so that the three labels can be on screen and
    // compared together.
    HWND plain = Create("Static", "&File", SS_LEFT | SS_NOPREFIX, 10, 40, 20 * m_charWidth, m_lineHeight, 2);
    HWND bare = Create("Static", "File", SS_LEFT, 10, 70, 20 * m_charWidth, m_lineHeight, 3);
    Pump();
    auto markedColumns = InkColumns(Pixels(marked), Red);
    auto bareColumns = InkColumns(Pixels(bare), Red);
    auto plainColumns = InkColumns(Pixels(plain), Red);
    // A hidden "&" adds no width, so the ink ends at the same column as in plain "File"; with
    // SS_NOPREFIX the "&" is drawn and pushes the end to the right.
    EXPECT_EQ(markedColumns.second, bareColumns.second);
    EXPECT_GT(plainColumns.second, bareColumns.second);
    EXPECT_NE(Pixels(marked), Pixels(bare)) << "the underline under F";
}

TEST_F(StaticTest, BackgroundIsTheParentsBrushOrItsOwnBackground)
{
    // With no text, the sampled pixel can only be background.
    HWND label = Label(SS_LEFT, "", 40, 1);
    Pump();
    EXPECT_EQ(Pixel(label, 20, 5), Red);
    auto requests = ParentMessages(WM_CTLCOLOR);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(HiWord(requests.back().lParam), CTLCOLOR_STATIC);

    // A parent that answers no brush leaves the label on its own background.
    m_ctlColorAnswersZero = true;
    // Changing the parent's answer repaints nothing by itself; the label has to be invalidated to
    // ask again.
    InvalidateRect(label, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(label, 20, 5), ButtonFace);
}

TEST_F(StaticTest, DisabledTextIsGrey)
{
    HWND label = Label(SS_LEFT, "Label", 20 * m_charWidth, 1);
    EnableWindow(label, FALSE);
    Pump();
    auto pixels = Pixels(label);
    // Both are checked over the whole picture: grey alone would also be found if part of the text
    // were still black.
    bool grey = false, black = false;
    for (const auto& row : pixels)
        for (COLORREF c : row) {
            grey |= c == Rgb(128, 128, 128);
            black |= c == Black;
        }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
}

TEST_F(StaticTest, ClicksGoThroughToTheParent)
{
    HWND label = Label(SS_LEFT, "Label", 100, 1);
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    m_recorder->Clear();
    ClickAt(label, 10, 5);
    auto downs = ParentMessages(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The parent gets the click in its own client coordinates: the label stands at 10, 10, so 10,
    // 5 inside it becomes 20, 15.
    POINT expected = ScreenOf(label, 10, 5);
    ScreenToClient(m_parent, &expected);
    EXPECT_EQ(SignedLoWord(downs[0].lParam), expected.x);
    EXPECT_EQ(SignedHiWord(downs[0].lParam), expected.y);
}

// An icon by STM_SETICON or named by the window text ("#n"): the control
// takes the icon's size and shows it. The stop icon is a red disc.
TEST_F(StaticTest, IconsByMessageAndByName)
{
    // Made 5 by 5 on purpose, so a client area of 32 by 32 can only come from the icon.
    HWND byMessage = Create("Static", "", SS_ICON, 10, 10, 5, 5, 1);
    HICON hand = LoadIcon(0, IDI_HAND);
    // The answer is the icon held before, and there was none.
    EXPECT_EQ(SendMessage(byMessage, STM_SETICON, WPARAM(hand), 0), 0);
    EXPECT_EQ(SendMessage(byMessage, STM_GETICON, 0, 0), hand);
    // 32513 is the number of IDI_HAND, so both controls must show the same picture.
    HWND byName = Create("Static", "#32513", SS_ICON, 60, 10, 5, 5, 2);
    Pump();
    for (HWND icon : {byMessage, byName}) {
        RECT client;
        GetClientRect(icon, &client);
        EXPECT_EQ(client.right, 32);
        EXPECT_EQ(client.bottom, 32);
        EXPECT_EQ(Pixel(icon, 6, 16), Red);
        EXPECT_EQ(Pixel(icon, 16, 16), White) << "the cross";
    }
}

TEST_F(StaticTest, RectanglesAndFrames)
{
    struct Case {
        LONG style;
        COLORREF edge;
        COLORREF middle;
    };
    const Case cases[] = {
        {SS_BLACKRECT, Black, Black},
        {SS_WHITERECT, White, White},
        {SS_BLACKFRAME, Black, ButtonFace},
        {SS_WHITEFRAME, White, ButtonFace},
    };
    for (const Case& c : cases) {
        HWND shape = Create("Static", "", c.style, 10, 10, 40, 30);
        Pump();
        // The first point is on the left edge at half height, the second in the centre of the 40
        // by 30 shape.
        EXPECT_EQ(Pixel(shape, 0, 15), c.edge) << c.style;
        EXPECT_EQ(Pixel(shape, 20, 15), c.middle) << c.style;
        DestroyWindow(shape);
        Pump();
    }
}

} // namespace
