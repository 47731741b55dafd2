// The "ScrollBar" control: what clicks, holding and dragging send to the
// parent, and its range and position through the SB_CTL scroll-bar calls.

#include "controls_fixture.h"

#include <climits>
#include <vector>

namespace {

// A vertical bar 17 wide and 217 high: two 17-pixel arrow boxes, a track of
// 183 and a square thumb of 17.
constexpr int Thickness = 17;
constexpr int Length = 217;

struct Scroll {
    UINT message;
    WPARAM code;
    int pos;
    HWND bar;
    bool operator==(const Scroll&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scroll& s)
{
    return out << "{" << std::hex << s.message << std::dec << ", code " << s.code << ", pos " << s.pos << "}";
}

class ScrollBarTest : public ControlsTest {
protected:
    HWND Bar(LONG style = SBS_VERT, int min = 0, int max = 100, int pos = 50)
    {
        bool vertical = style & SBS_VERT;
        HWND bar = Create("ScrollBar", "", style, 30, 30, vertical ? Thickness : Length, vertical ? Length : Thickness);
        SetScrollRange(bar, SB_CTL, min, max, FALSE);
        SetScrollPos(bar, SB_CTL, pos, TRUE);
        Pump();
        m_recorder->Clear();
        return bar;
    }
    std::vector<Scroll> TakeScrolls()
    {
        std::vector<Scroll> out;
        for (const RecordedMessage& m : m_recorder->messages)
            if (m.hwnd == m_parent && (m.message == WM_VSCROLL || m.message == WM_HSCROLL))
                out.push_back({m.message, m.wParam, SignedLoWord(m.lParam), HWND(HiWord(m.lParam))});
        m_recorder->Clear();
        return out;
    }
    void Down(HWND bar, int x, int y)
    {
        POINT p = ScreenOf(bar, x, y);
        headless::MouseMove(p.x, p.y);
        headless::MouseDown(headless::Button::Left, p.x, p.y);
        Pump();
    }
    void Move(HWND bar, int x, int y)
    {
        POINT p = ScreenOf(bar, x, y);
        headless::MouseMove(p.x, p.y);
        Pump();
    }
    void Up(HWND bar, int x, int y)
    {
        POINT p = ScreenOf(bar, x, y);
        headless::MouseUp(headless::Button::Left, p.x, p.y);
        Pump();
    }
};

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackSendTheirCodes)
{
    struct Case {
        const char* name;
        LONG style;
        POINT at; // the thumb of a bar at 50 of 0..100 sits in the middle
        UINT message;
        WPARAM code;
    };
    const Case cases[] = {
        {"up arrow", SBS_VERT, {8, 8}, WM_VSCROLL, SB_LINEUP},
        {"down arrow", SBS_VERT, {8, Length - 8}, WM_VSCROLL, SB_LINEDOWN},
        {"track above the thumb", SBS_VERT, {8, 40}, WM_VSCROLL, SB_PAGEUP},
        {"track below the thumb", SBS_VERT, {8, Length - 40}, WM_VSCROLL, SB_PAGEDOWN},
        {"left arrow", SBS_HORZ, {8, 8}, WM_HSCROLL, SB_LINEUP},
        {"track right of the thumb", SBS_HORZ, {Length - 40, 8}, WM_HSCROLL, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND bar = Bar(c.style);
        Down(bar, c.at.x, c.at.y);
        Up(bar, c.at.x, c.at.y);
        EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{c.message, c.code, 0, bar}, {c.message, SB_ENDSCROLL, 0, bar}}));
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "the bar reports; the parent moves it";
        EXPECT_EQ(GetCapture(), 0);
        DestroyWindow(bar);
    }
}

// Holding an arrow repeats after a pause, then quickly; leaving the arrow
// pauses the repeat and coming back resumes it.
TEST_F(ScrollBarTest, HoldingAnArrowRepeatsWhileThePointerStaysOnIt)
{
    HWND bar = Bar();
    Down(bar, 8, Length - 8);
    EXPECT_EQ(TakeScrolls().size(), 1u);
    headless::AdvanceClock(399);
    Pump();
    EXPECT_TRUE(TakeScrolls().empty());
    headless::AdvanceClock(1);
    Pump();
    headless::AdvanceClock(50);
    Pump();
    EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_LINEDOWN, 0, bar}, {WM_VSCROLL, SB_LINEDOWN, 0, bar}}));

    Move(bar, 8, 100);
    headless::AdvanceClock(200);
    Pump();
    EXPECT_TRUE(TakeScrolls().empty());
    Move(bar, 8, Length - 5);
    headless::AdvanceClock(50);
    Pump();
    EXPECT_EQ(TakeScrolls().size(), 1u);
    Up(bar, 8, Length - 5);
    EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_ENDSCROLL, 0, bar}}));
    headless::AdvanceClock(500);
    Pump();
    EXPECT_TRUE(TakeScrolls().empty());
}

// A parent that follows SB_PAGEDOWN with SetScrollPos moves the thumb; the
// repeat stops once the thumb has come under the pointer.
TEST_F(ScrollBarTest, HoldingTheTrackStopsWhenTheThumbReachesThePointer)
{
    HWND bar = Bar(SBS_VERT, 0, 100, 0);
    m_recorder->handler = [bar](HWND, UINT msg, WPARAM code, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_VSCROLL && code == SB_PAGEDOWN)
            SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 10, TRUE);
        return std::nullopt;
    };
    Down(bar, 8, 120); // the thumb covers this point at 60 of 0..100
    for (int i = 0; i < 20; ++i) {
        headless::AdvanceClock(i == 0 ? 400 : 50);
        Pump();
    }
    Up(bar, 8, 120);
    int pages = 0;
    for (const Scroll& s : TakeScrolls())
        pages += s.code == SB_PAGEDOWN;
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 60);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    HWND bar = Bar(SBS_VERT, 0, 100, 0);
    const int track = Length - 2 * Thickness - Thickness; // what the thumb can travel
    Down(bar, 8, Thickness + 8);                           // on the thumb, at the top
    EXPECT_TRUE(TakeScrolls().empty());
    Move(bar, 8, Thickness + 8 + track / 2);
    Move(bar, 8, Thickness + 8 + track / 2); // no move, nothing new
    Move(bar, 8, Length + 100);              // beyond the end: the last position
    Up(bar, 8, Length + 100);
    EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_THUMBTRACK, 50, bar},
                                                  {WM_VSCROLL, SB_THUMBTRACK, 100, bar},
                                                  {WM_VSCROLL, SB_THUMBPOSITION, 100, bar},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0, bar}}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

// The whole 32-bit range: its span needs 33 bits, so the thumb's place is
// worked out wider (it overflowed before, drawing the thumb anywhere).
TEST_F(ScrollBarTest, TheWidestRangeShowsAndDragsTheThumb)
{
    HWND bar = Bar(SBS_VERT, INT_MIN, INT_MAX, INT_MIN);
    const int track = Length - 2 * Thickness - Thickness;
    Down(bar, 8, Thickness + 8);
    Move(bar, 8, Length + 100);
    Up(bar, 8, Length + 100);
    const std::vector<Scroll> scrolls = TakeScrolls();
    ASSERT_EQ(scrolls.size(), 3u) << "the thumb was hit at the top";
    EXPECT_EQ(scrolls[0].code, WPARAM(SB_THUMBTRACK));
    EXPECT_EQ(scrolls[0].pos, SignedLoWord(uint32_t(INT_MAX))) << "the last position, in 16 bits";
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    Pump();
    m_recorder->Clear();
    Down(bar, 8, Thickness + track / 2 + 8); // the middle of the range is the middle of the track
    Up(bar, 8, Thickness + track / 2 + 8);
    const std::vector<Scroll> middle = TakeScrolls();
    ASSERT_FALSE(middle.empty());
    EXPECT_NE(middle[0].code, WPARAM(SB_PAGEUP)) << "the thumb stands in the middle";
    EXPECT_NE(middle[0].code, WPARAM(SB_PAGEDOWN)) << "the thumb stands in the middle";
}

// SB_CTL reaches the control: the range and position it keeps, clamped, and
// the thumb it puts there (a click just above the bottom arrow hits the
// thumb at the end of the range and the track anywhere else).
TEST_F(ScrollBarTest, ScrollCallsWithSbCtlReachTheControl)
{
    HWND bar = Bar(SBS_VERT, 0, 0, 0);
    int minPos = -1, maxPos = -1;
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 0);

    SetScrollRange(bar, SB_CTL, 200, -20, TRUE);
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, -20);
    EXPECT_EQ(maxPos, 200);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 200);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -500, TRUE), 200);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -20);

    const POINT nearBottom{8, Length - Thickness - 4};
    Down(bar, nearBottom.x, nearBottom.y);
    Up(bar, nearBottom.x, nearBottom.y);
    EXPECT_EQ(TakeScrolls().front().code, SB_PAGEDOWN);
    SetScrollPos(bar, SB_CTL, 200, TRUE);
    Pump();
    Down(bar, nearBottom.x, nearBottom.y);
    Up(bar, nearBottom.x, nearBottom.y);
    EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{WM_VSCROLL, SB_THUMBPOSITION, 200, bar}, {WM_VSCROLL, SB_ENDSCROLL, 0, bar}}));

    ShowScrollBar(bar, SB_CTL, FALSE);
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(ScrollBarTest, KeysOfAFocusedBar)
{
    HWND bar = Bar(SBS_HORZ | WS_TABSTOP);
    SetFocus(bar);
    headless::KeyPress(VK_RIGHT);
    headless::KeyPress(VK_HOME);
    Pump();
    EXPECT_EQ(TakeScrolls(), (std::vector<Scroll>{{WM_HSCROLL, SB_LINEDOWN, 0, bar},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0, bar},
                                                  {WM_HSCROLL, SB_TOP, 0, bar},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0, bar}}));
}

} // namespace
