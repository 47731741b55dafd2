// The painted frame, checked by the features that matter rather than by
// every pixel: the caption's colours as the window is active or not, its
// text centred between the boxes, the boxes that the style asks for, the
// menu bar with its open item highlighted, a popup's look, and a list box's
// scroll bar with its thumb at the measured places.

#include "menu_fixture.h"

#include "platform/gdi.h"

#include <algorithm>
#include <string>

namespace {

class FramePaint : public MenuTest {
protected:
    static COLORREF Pixel(HWND w, int x, int y) { return headless::PresentedPixel(w, x, y) & 0xFFFFFF; }
    static COLORREF Sys(int index) { return GetSysColor(index); }
    // The first and last columns of `area` (window coordinates) that show
    // `colour`; {-1, -1} when none.
    static std::pair<int, int> ColumnsShowing(HWND w, RECT area, COLORREF colour)
    {
        int first = -1, last = -1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Pixel(w, x, y) == colour) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    HWND MakeAt(int x, int y, LONG style, DWORD exStyle = 0, HMENU bar = 0)
    {
        HWND w = CreateWindowEx(exStyle, Recorder::ClassName, "Menus", style, x, y, 300, 150, 0, bar, 0, nullptr);
        Pump();
        return w;
    }
};

TEST_F(FramePaint, TheCaptionFollowsTheActivationWithItsTextCentred)
{
    HWND w = MakeAt(100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Sizable frame 4, caption 20; the boxes: control menu 4..22, minimise
    // 260..278, maximise 278..296. The text is centred in 22..260.
    EXPECT_EQ(Pixel(w, 0, 0), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(Pixel(w, 2, 75), Sys(COLOR_ACTIVEBORDER));
    EXPECT_EQ(Pixel(w, 30, 6), Sys(COLOR_ACTIVECAPTION));
    EXPECT_EQ(Pixel(w, 150, 23), Sys(COLOR_WINDOWFRAME)) << "the line under the caption";
    const RECT textArea{22, 4, 260, 23};
    auto text = ColumnsShowing(w, textArea, Sys(COLOR_CAPTIONTEXT));
    ASSERT_GT(text.first, 22);
    EXPECT_LT(text.second, 259);
    EXPECT_NEAR((text.first + text.second) / 2, (22 + 260) / 2, 2);

    HWND other = MakeAt(500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Pixel(w, 30, 6), Sys(COLOR_INACTIVECAPTION));
    EXPECT_EQ(Pixel(w, 2, 75), Sys(COLOR_INACTIVEBORDER));
    EXPECT_EQ(ColumnsShowing(w, textArea, Sys(COLOR_INACTIVECAPTIONTEXT)), text) << "the same text, other colours";

    // A new text is painted at once, centred again, and titles the native window.
    SetWindowText(w, "A much longer caption");
    Pump();
    auto longer = ColumnsShowing(w, textArea, Sys(COLOR_INACTIVECAPTIONTEXT));
    EXPECT_LT(longer.first, text.first);
    EXPECT_GT(longer.second, text.second);
    EXPECT_NEAR((longer.first + longer.second) / 2, (22 + 260) / 2, 2);
    EXPECT_EQ(headless::NativeTitle(w), "A much longer caption");
}

TEST_F(FramePaint, TheBoxesAndTheFrameAreThoseTheStyleAsksFor)
{
    const LONG caption = WS_CAPTION | WS_VISIBLE;
    struct Case {
        const char* what;
        LONG style;
        DWORD exStyle;
        int frame;
        int band; // the colour of the frame's inner band, -1 for a thin border
        bool system, minimize, maximize;
    };
    const Case cases[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 4, COLOR_ACTIVEBORDER, true, true, true},
        {"the main window", caption | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 0, 4, COLOR_ACTIVEBORDER, true,
         true, false},
        {"fixed single with a control menu", WS_POPUP | caption | WS_SYSMENU, 0, 1, -1, true, false, false},
        {"dialog frame", WS_POPUP | caption | WS_SYSMENU, WS_EX_DLGMODALFRAME, 4, COLOR_ACTIVECAPTION, true, false,
         false},
        {"a caption alone", WS_POPUP | caption, 0, 1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = MakeAt(100, 100, c.style, c.exStyle);
        const int f = c.frame, right = 300 - f;
        EXPECT_EQ(Pixel(w, 0, 75), Sys(COLOR_WINDOWFRAME));
        if (c.band >= 0)
            EXPECT_EQ(Pixel(w, 2, 75), Sys(c.band));
        else
            EXPECT_EQ(Pixel(w, 1, 75), Sys(COLOR_WINDOW)) << "a thin border, then the client area";
        // A box shows the button face near its top-left corner; where there
        // is no box the caption goes on.
        auto box = [&](int left) { return Pixel(w, left + 3, f + 3); };
        const COLORREF face = Sys(COLOR_BTNFACE), bar = Sys(COLOR_ACTIVECAPTION);
        EXPECT_EQ(box(f), c.system ? face : bar);
        EXPECT_EQ(box(right - 18), c.maximize || c.minimize ? face : bar);
        EXPECT_EQ(box(right - 36), c.maximize && c.minimize ? face : bar);
        DestroyWindow(w);
    }
}

TEST_F(FramePaint, TheMenuBarAndAnOpenPopup)
{
    HMENU bar = MakeBar();
    HWND w = MakeAt(100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, bar);
    // The bar: rows of 17 from y 24, its line at 41.
    EXPECT_EQ(Pixel(w, 250, 30), Sys(COLOR_MENU));
    EXPECT_EQ(Pixel(w, 250, 41), Sys(COLOR_WINDOWFRAME));
    auto barText = ColumnsShowing(w, RECT{4, 24, 296, 41}, Sys(COLOR_MENUTEXT));
    EXPECT_GT(barText.first, 4) << "the first title starts a little in";
    const int editX = (places::BarTitles[1].left + places::BarTitles[1].right) / 2;

    headless::KeyDown(VK_MENU, headless::ModAlt);
    headless::KeyPress('E', headless::ModAlt);
    headless::KeyUp(VK_MENU);
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(Pixel(w, editX, 25), Sys(COLOR_HIGHLIGHT)) << "the open menu's title";
        EXPECT_EQ(Pixel(w, 6, 25), Sys(COLOR_MENU)) << "the others stay";
        EXPECT_EQ(Pixel(popup, 0, 0), Sys(COLOR_WINDOWFRAME)) << "a popup's frame";
        EXPECT_EQ(Pixel(popup, 30, 2), Sys(COLOR_HIGHLIGHT)) << "its selected first item";
        EXPECT_EQ(Pixel(popup, 30, 20), Sys(COLOR_MENU)) << "the next item";
        // Cut (the second row, 19..37) is checked: its mark is in the margin.
        bool mark = false;
        for (int y = 19; y < 37; ++y)
            for (int x = 1; x < 16; ++x)
                mark = mark || Pixel(popup, x, y) == Sys(COLOR_MENUTEXT);
        EXPECT_TRUE(mark);
        headless::KeyPress(VK_MENU);
    });
    Pump();
    EXPECT_EQ(Pixel(w, editX, 25), Sys(COLOR_MENU)) << "closed, the title is plain again";
}

TEST_F(FramePaint, AListBoxsScrollBarShowsItsRangeAndPosition)
{
    HWND w = MakeAt(100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, 10,
                             10, 120, 100, w, HMENU(1), 0, nullptr);
    ASSERT_NE(list, 0);
    for (int i = 0; i < 40; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
    Pump();
    RECT mainOuter, listOuter;
    GetWindowRect(w, &mainOuter);
    GetWindowRect(list, &listOuter);
    const int dx = listOuter.left - mainOuter.left, dy = listOuter.top - mainOuter.top;
    // Measured once: the bar is 17 pixels wide inside the list's border
    // (102..119 across, 1..99 down, of the list window), its arrows are 17
    // high, and so is the thumb, whose outline is found down the bar's middle.
    constexpr RECT bar{102, 1, 119, 99};
    auto thumbTop = [&] {
        int x = dx + (bar.left + bar.right) / 2;
        for (int y = dy + bar.top + 17; y < dy + bar.bottom - 17; ++y)
            if (Pixel(w, x, y) == Sys(COLOR_WINDOWFRAME))
                return y - dy;
        return -1;
    };
    EXPECT_EQ(thumbTop(), bar.top + 17) << "at the start of its range, under the up arrow";
    SendMessage(list, LB_SETTOPINDEX, 39, 0);
    Pump();
    EXPECT_EQ(thumbTop(), bar.bottom - 17 - 17) << "at the end of its range, over the down arrow";
    // Few items: the bar goes and the list's colour is where it was.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    Pump();
    EXPECT_EQ(Pixel(w, dx + 110, dy + 50), Sys(COLOR_WINDOW));
}

} // namespace
