// What reaches the screen: erasing with the class brush, children drawn into
// their top-level surface clipped to their ancestors, presenting only after
// painting, and the caret drawn by inversion.

#include "support/platform_test.h"

#include "platform/gdi.h"

#include <cstdio>
#include <string>

namespace {

// These tests read pixels back from the last frame presented for a top-level popup and compare
// them with what Win32-style calls should have drawn. The fixture registers classes that share a
// bare default procedure and differ in their background brush, then creates the popup that the
// tests draw on or fill with children. Drawing calls and window changes touch pending state, and
// Pump runs the queue so that they get painted and presented. A test therefore changes something,
// pumps, and then looks at pixels or at the count of presents.
constexpr COLORREF ButtonFace = 0xC0C0C0;
constexpr COLORREF Black = 0x000000;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class Painting : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // A class brush may be a system colour index plus one instead of a real brush handle,
        // which keeps index 0 distinct from a null brush. This class takes that form and
        // BlackClass uses a stock handle, so both ways of erasing are exercised.
        Register("FaceClass", HBRUSH(COLOR_BTNFACE + 1));
        Register("BlackClass", HBRUSH(GetStockObject(BLACK_BRUSH)));
        Register("NoBrushClass", 0);
        // A popup without a border has a client area equal to its window, so child coordinates in
        // these tests are also pixel coordinates in the presented frame. The screen position 50,
        // 40 does not enter into them.
        top = CreateWindow("FaceClass", "", WS_POPUP | WS_VISIBLE, 50, 40, 200, 100, 0, 0, 0, nullptr);
        ASSERT_NE(top, 0);
    }
    void Register(const char* name, HBRUSH brush)
    {
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = brush;
        wc.lpszClassName = name;
        ASSERT_TRUE(RegisterClass(&wc));
    }
    // Reads what was presented, not what has been drawn since, so a Pump must come between a
    // change and this call. The mask drops the top byte and leaves the 24 colour bits that the
    // constants hold.
    COLORREF Pixel(int x, int y) { return headless::PresentedPixel(top, x, y) & 0xFFFFFF; }
    HWND top = 0;
};

TEST_F(Painting, BackgroundIsErasedWithTheClassBrushOrSystemColour)
{
    Pump();
    EXPECT_EQ(Pixel(0, 0), ButtonFace);
    EXPECT_EQ(Pixel(199, 99), ButtonFace);
    HWND child = CreateWindow("BlackClass", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, HMENU(1), 0, nullptr);
    Pump();
    EXPECT_EQ(Pixel(10, 10), Black);
    EXPECT_EQ(Pixel(29, 29), Black);
    // The child covers 10 to 29 in both directions, because 10 + 20 is an exclusive edge. Pixel 29
    // is its last and 30 already belongs to the parent.
    EXPECT_EQ(Pixel(30, 30), ButtonFace);
    ShowWindow(child, SW_HIDE);
    Pump();
    EXPECT_EQ(Pixel(15, 15), ButtonFace) << "the parent repaints where the child was";
}

TEST_F(Painting, ChildrenAreClippedToTheirParentsClientArea)
{
    // WS_BORDER is drawn in the window frame colour: one the child does not draw.
    const int frameIndex = COLOR_WINDOWFRAME;
    const COLORREF frameColour = Rgb(255, 0, 0);
    SetSysColors(1, &frameIndex, &frameColour);
    HWND inner = CreateWindow("FaceClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 50, 50, 30, top, HMENU(1), 0,
                              nullptr);
    HWND spill = CreateWindow("BlackClass", "", WS_CHILD | WS_VISIBLE, 40, 20, 40, 40, inner, HMENU(2), 0, nullptr);
    ASSERT_NE(spill, 0);
    Pump();
    // inner's client area starts at (101, 51) and is 48 x 28.
    EXPECT_EQ(Pixel(141, 71), Black);
    EXPECT_EQ(Pixel(148, 78), Black);
    // The child starts at 101 + 40 = 141 across and 51 + 20 = 71 down, and unclipped would reach
    // 180, 110. Pixel 149, 79 is the corner of inner's frame, inside that rectangle, so failing to
    // clip would turn it black.
    EXPECT_EQ(Pixel(149, 79), frameColour) << "the child stays off inner's frame";
    EXPECT_EQ(Pixel(160, 75), ButtonFace) << "beyond inner the child draws nothing";
}

TEST_F(Painting, GetDcOfAHiddenWindowDrawsNothing)
{
    // The hidden child lies over the parent's top left corner and has no brush of its own. Black
    // at 10, 10 could therefore come only from the fill through its DC.
    HWND hidden = CreateWindow("NoBrushClass", "", WS_CHILD, 0, 0, 50, 50, top, HMENU(1), 0, nullptr);
    Pump();
    HDC hdc = GetDC(hidden);
    RECT r{0, 0, 50, 50};
    FillRect(hdc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hidden, hdc);
    Pump();
    EXPECT_EQ(Pixel(10, 10), ButtonFace);
}

TEST_F(Painting, NothingIsPresentedBeforeTheQueueGoesIdle)
{
    Pump();
    int presents = headless::PresentCount(top);
    HDC hdc = GetDC(top);
    RECT r{0, 0, 10, 10};
    FillRect(hdc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(top, hdc);
    // The fill has been made but no message loop has run, so both the count and the visible pixel
    // must still be the old ones. The Pump below then accounts for exactly one present.
    EXPECT_EQ(headless::PresentCount(top), presents);
    EXPECT_EQ(Pixel(5, 5), ButtonFace);
    Pump();
    EXPECT_EQ(headless::PresentCount(top), presents + 1);
    EXPECT_EQ(Pixel(5, 5), Black);
    Pump();
    EXPECT_EQ(headless::PresentCount(top), presents + 1) << "nothing new, nothing presented";
}

TEST_F(Painting, BeginPaintIsClippedToTheUpdateRectangle)
{
    Pump();
    RECT part{0, 0, 50, 50};
    // FALSE asks for no background erase, so the area outside the fill keeps the colour from the
    // first Pump.
    InvalidateRect(top, &part, FALSE);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(top, &ps);
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(ps.rcPaint.right, 50);
    RECT all{0, 0, 200, 100};
    // The fill covers the whole client area on purpose: the DC's clip has to cut it down to 50 by
    // 50. Right and bottom edges are exclusive, which makes 49, 49 the last black pixel and 50, 50
    // untouched.
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EndPaint(top, &ps);
    Pump();
    EXPECT_EQ(Pixel(49, 49), Black);
    EXPECT_EQ(Pixel(50, 50), ButtonFace);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    Pump();
    HDC hdc = GetDC(top);
    RECT band{0, 0, 200, 10};
    FillRect(hdc, &band, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(top, hdc);
    ScrollWindow(top, 0, 30, nullptr, nullptr);
    RECT update;
    // The update rectangle has to be read before the next Pump, since painting validates it.
    // Scrolling down by 30 uncovers rows 0 to 29, reported as top 0 and bottom 30.
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 30);
    Pump();
    // The black band of rows 0 to 9 moves to rows 30 to 39, so row 35 is black. Row 5 was black
    // before the scroll and can turn grey again only by being erased.
    EXPECT_EQ(Pixel(5, 35), Black);
    EXPECT_EQ(Pixel(5, 5), ButtonFace) << "the strip was repainted";
}

TEST_F(Painting, CaretBlinksByInvertingItsRectangle)
{
    Pump();
    ASSERT_TRUE(CreateCaret(top, 0, 2, 10));
    SetCaretPos(20, 20);
    Pump();
    EXPECT_EQ(Pixel(20, 20), ButtonFace) << "a new caret is hidden";
    ShowCaret(top);
    Pump();
    // Inverting flips each colour bit, so 0xC0C0C0 becomes 0x3F3F3F, and a second inversion
    // restores the background. The caret is 2 by 10 at 20, 20: it covers columns 20 and 21 and
    // rows 20 to 29, and column 22 is outside.
    COLORREF inverted = 0xFFFFFF ^ ButtonFace;
    EXPECT_EQ(Pixel(20, 20), inverted);
    EXPECT_EQ(Pixel(21, 29), inverted);
    EXPECT_EQ(Pixel(22, 20), ButtonFace);
    headless::AdvanceClock(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(20, 20), ButtonFace) << "blinked off";
    headless::AdvanceClock(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(20, 20), inverted);
    // Erasing under a visible caret wipes the inverted pixels. Unless the caret is taken off
    // before painting and drawn again after, the next inversion would be out of step and leave its
    // mark when the caret is hidden.
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(20, 20), inverted) << "painting under the caret puts it back after";
    HideCaret(top);
    Pump();
    EXPECT_EQ(Pixel(20, 20), ButtonFace);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret());
}

TEST_F(Painting, PresentedFrameCanBeSavedAsPng)
{
    Pump();
    std::string path = testing::TempDir() + "painting_frame.png";
    EXPECT_TRUE(headless::SavePresentedPng(top, path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    std::remove(path.c_str());
    // A PNG signature has the letters PNG from its second byte on, hence index 1. The file is
    // already deleted here, so a mismatch leaves nothing behind in the temporary folder.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_FALSE(headless::SavePresentedPng(top, "/nonexistent-folder/x.png"));
}

} // namespace

namespace {

// WM_SETREDRAW holds for every window: switched off, a window and its children
// are not painted however they change (an Edit box's new text stays off the
// screen); switched on, what became due is painted.
TEST_F(Painting, RedrawSwitchedOffHoldsBackEveryPaintUntilItIsOnAgain)
{
    HWND child = CreateWindow("BlackClass", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top, 0, 0, nullptr);
    HWND edit = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 60, 10, 120, 24, top, 0, 0, nullptr);
    Pump();
    // Sampled inside the edit while it is still empty. It is compared unmasked with other unmasked
    // reads, so both sides keep the same top byte.
    const COLORREF blank = headless::PresentedPixel(top, 64, 20);
    const int presents = headless::PresentCount(top);

    SendMessage(top, WM_SETREDRAW, FALSE, 0);
    SendMessage(child, WM_SETREDRAW, FALSE, 0);
    // The edit was never switched off itself. Its new text must stay hidden because its parent is
    // off.
    SetWindowText(edit, "WWWWWWWW");
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    EXPECT_EQ(headless::PresentCount(top), presents) << "nothing was painted";
    EXPECT_EQ(headless::PresentedPixel(top, 64, 20), blank);

    SendMessage(top, WM_SETREDRAW, TRUE, 0);
    Pump();
    EXPECT_GT(headless::PresentCount(top), presents);
    bool textShown = false;
    // The scan stays inside the edit, which spans 60 to 179 across and 10 to 33 down, and stops at
    // the first pixel that differs from the blank sample. It does not depend on the shape of the
    // glyphs.
    for (int x = 62; x < 120 && !textShown; ++x)
        for (int y = 12; y < 32 && !textShown; ++y)
            textShown = headless::PresentedPixel(top, x, y) != blank;
    EXPECT_TRUE(textShown) << "the text set while it was off is painted now";
    // The parent's erase painted over the black child, and the child's own switch is still off, so
    // it could not draw itself again. Turning the parent on does not turn its children on.
    EXPECT_NE(headless::PresentedPixel(top, 20, 20) & 0xFFFFFF, Black) << "the child is off itself";
    SendMessage(child, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(child, nullptr, TRUE);
    Pump();
    EXPECT_EQ(headless::PresentedPixel(top, 20, 20) & 0xFFFFFF, Black);
}

} // namespace
