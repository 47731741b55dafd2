// What lies under a point: the default WM_NCHITTEST of a framed window, the
// windows found at a point, and clicks on a window's own scroll bar.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <vector>

namespace {

// Checks which part of a window or which window lies at a point, and what clicks on the frame and
// on a window's own scroll bar turn into. Each test starts from one sizable captioned window at a
// fixed place, whose messages a Recorder keeps. Hit codes are asked for directly with
// WM_NCHITTEST. Clicks go in as screen points computed from GetWindowRect and take effect in Pump,
// after which the log or the window's state is read.
class HitTesting : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        // HitAt relies on the window standing at 100, 100. There is no WS_MAXIMIZEBOX, so the
        // minimise box is the last one on the right: 300 - 4 - 18 = 278 to 296 across.
        top = rec->CreateTopLevel(100, 100, 300, 200,
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE);
        Pump();
        rec->Clear();
    }
    // Takes a point relative to the outer window's corner and packs it as screen coordinates: x =
    // -1 becomes 99, one pixel left of the window, and x = 300 becomes 400, the first pixel past
    // it.
    LRESULT HitAt(int x, int y) { return SendMessage(top, WM_NCHITTEST, 0, MakeLParam(WORD(100 + x), WORD(100 + y))); }
    std::unique_ptr<Recorder> rec;
    HWND top = 0;
};

TEST_F(HitTesting, FramePartsOfASizableCaptionedWindow)
{
    // The corners reach further along an edge than the frame is thick: 10, 2 lies past the 4
    // pixels of the left border and still answers HTTOPLEFT, while 150, 2 is plain HTTOP.
    struct Case {
        int x, y;
        LRESULT hit;
    };
    // Frame 4, caption 20 below it, caption boxes 18 wide.
    const Case cases[] = {
        {150, 2, HTTOP},        {1, 100, HTLEFT},        {298, 100, HTRIGHT},     {150, 198, HTBOTTOM},
        {1, 1, HTTOPLEFT},      {298, 1, HTTOPRIGHT},    {2, 197, HTBOTTOMLEFT},  {297, 197, HTBOTTOMRIGHT},
        {10, 2, HTTOPLEFT},     {5, 10, HTSYSMENU},      {150, 10, HTCAPTION},    {290, 10, HTMINBUTTON},
        {150, 100, HTCLIENT},   {-1, 100, HTNOWHERE},    {300, 100, HTNOWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(HitTesting, WindowsAtAPointFollowVisibilityAndOrder)
{
    HWND a = rec->CreateChild(top, 10, 10, 50, 50, 1);
    HWND hidden = rec->CreateChild(top, 70, 10, 50, 50, 2, WS_CHILD);
    POINT inA{20, 20}, inHidden{80, 20};
    EXPECT_EQ(ChildWindowFromPoint(top, inA), a);
    EXPECT_EQ(ChildWindowFromPoint(top, inHidden), hidden) << "it includes hidden children";
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, 0}), 0);
    // ChildWindowFromPoint takes client coordinates of the parent and WindowFromPoint takes screen
    // ones. The points are converted in place, so the child look-ups have to come first.
    ClientToScreen(top, &inA);
    ClientToScreen(top, &inHidden);
    EXPECT_EQ(WindowFromPoint(inA), a);
    EXPECT_EQ(WindowFromPoint(inHidden), top);
    // The window starts at 100, 100, so this screen point is outside it and no window is found.
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), 0);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "the first child made is the top of its siblings";
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), hidden);
    EXPECT_EQ(GetWindow(hidden, GW_HWNDPREV), a);
    EXPECT_EQ(GetDlgItem(top, 2), hidden);
    EXPECT_TRUE(IsChild(top, hidden));
    EXPECT_FALSE(IsChild(hidden, top));
}

TEST_F(HitTesting, ClicksOnAWindowsScrollBarSendItsScrollCodes)
{
    HWND list = rec->CreateChild(top, 10, 10, 100, 120, 3, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    // A position in the middle of the range leaves track on both sides of the thumb, so that both
    // page codes can be reached.
    SetScrollRange(list, SB_VERT, 0, 10, FALSE);
    SetScrollPos(list, SB_VERT, 5, FALSE);
    Pump();
    // The bar: x 83..100 of the list, y 0..120; arrows 17 high, thumb 17 high
    // in a track of 120 - 34 - 17 = 69, at 5/10 of it: y 17+34 = 51..68.
    struct Case {
        int y;
        WPARAM code;
    };
    // By the layout above, 5 is in the upper arrow (0..17), 30 in the track above the thumb
    // (17..51), 90 in the track below it (68..103) and 115 in the lower arrow (103..120).
    const Case cases[] = {{5, SB_LINEUP}, {115, SB_LINEDOWN}, {30, SB_PAGEUP}, {90, SB_PAGEDOWN}};
    RECT r;
    GetWindowRect(list, &r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // A second's pause keeps this click from pairing with the one before it as a double click,
        // which would not arrive as WM_NCLBUTTONDOWN.
        headless::AdvanceClock(1000);
        rec->Clear();
        headless::Click(r.left + 90, r.top + c.y);
        Pump();
        EXPECT_EQ(rec->Last(list, WM_NCLBUTTONDOWN)->wParam, WPARAM(HTVSCROLL));
        auto scrolls = rec->MessagesOf(list, {WM_VSCROLL});
        ASSERT_EQ(scrolls.size(), 2u);
        std::vector<WPARAM> codes;
        for (const auto& m : rec->messages)
            if (m.message == WM_VSCROLL)
                codes.push_back(m.wParam);
        EXPECT_EQ(codes, (std::vector<WPARAM>{c.code, SB_ENDSCROLL}));
        EXPECT_EQ(rec->Count(list, WM_LBUTTONUP), 0) << "the bar kept the mouse";
    }

    // Dragging the thumb to the bottom of the track.
    headless::AdvanceClock(1000);
    rec->Clear();
    // The clicks above sent codes but nothing here set a new position, so the thumb is still at
    // 51..68 and 55 is on it. Moving 40 down would put its top at 91, past the end of its travel
    // at 17 + 69 = 86, so the position stops at 10, the end of the range.
    headless::MouseDown(headless::Button::Left, r.left + 90, r.top + 55);
    headless::MouseMove(r.left + 90, r.top + 55 + 40);
    headless::MouseUp(headless::Button::Left, r.left + 90, r.top + 55 + 40);
    Pump();
    std::vector<std::pair<WPARAM, int>> drag;
    for (const auto& m : rec->messages)
        if (m.message == WM_VSCROLL)
            drag.push_back({m.wParam, SignedLoWord(uint64_t(m.lParam))});
    // One move gives one SB_THUMBTRACK; the release gives the final position and then
    // SB_ENDSCROLL. The position travels in the low word of lParam.
    ASSERT_EQ(drag.size(), 3u);
    EXPECT_EQ(drag[0], (std::pair<WPARAM, int>{SB_THUMBTRACK, 10}));
    EXPECT_EQ(drag[1], (std::pair<WPARAM, int>{SB_THUMBPOSITION, 10}));
    EXPECT_EQ(drag[2].first, SB_ENDSCROLL);
}

TEST_F(HitTesting, HoldingAScrollArrowRepeatsTheStep)
{
    HWND list = rec->CreateChild(top, 10, 10, 100, 120, 3, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    Pump();
    RECT r;
    GetWindowRect(list, &r);
    rec->Clear();
    headless::MouseDown(headless::Button::Left, r.left + 90, r.top + 110);
    Pump();
    EXPECT_EQ(rec->Count(list, WM_VSCROLL), 1);
    // The press itself made the first step. The three advances of 400, 50 and 50 ms, each followed
    // by Pump, bring the count to 4: a longer wait before the first repeat, then short ones.
    headless::AdvanceClock(400);
    Pump();
    headless::AdvanceClock(50);
    Pump();
    headless::AdvanceClock(50);
    Pump();
    EXPECT_EQ(rec->Count(list, WM_VSCROLL), 4);
    headless::MouseUp(headless::Button::Left, r.left + 90, r.top + 110);
    Pump();
    // Time runs on after the release to show that the repeat has stopped: the fifth message is the
    // end code and no step follows it.
    headless::AdvanceClock(500);
    Pump();
    EXPECT_EQ(rec->Count(list, WM_VSCROLL), 5) << "the release ends it with SB_ENDSCROLL";
}

TEST_F(HitTesting, CaptionButtonsAndDoubleClicksBecomeSystemCommands)
{
    RECT r;
    GetWindowRect(top, &r);
    headless::Click(r.left + 290, r.top + 10); // the minimise box
    Pump();
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_RESTORE);
    headless::AdvanceClock(1000);
    rec->Clear();
    // Offset 5, 10 is the point the frame table lists as HTSYSMENU. The rectangle was read before
    // the window was minimised, so this also needs SW_RESTORE to bring the window back to the same
    // place.
    headless::DoubleClick(r.left + 5, r.top + 10); // the control-menu box
    Pump();
    EXPECT_FALSE(IsWindow(top)) << "a double click on the control-menu box closes";
}

} // namespace
