// The mouse wheel: it scrolls the list box and the multi-line edit box under
// the pointer (not the one with the focus) by three lines a notch, through
// their scroll bars' way (WM_VSCROLL), and nothing while their window is
// disabled. And the scroll bar of a multi-line edit box follows its view.

#include "controls_fixture.h"

#include <string>

namespace {

class WheelTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        list = Create("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 10, 10, 150, 100, 1);
        for (int i = 0; i < 40; ++i)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        std::string lines;
        for (int i = 0; i < 40; ++i)
            lines += std::to_string(i) + "\r\n";
        edit = Create("Edit", lines.c_str(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | ES_MULTILINE, 200, 10,
                      150, 100, 2);
        SetFocus(edit);
        Pump();
    }

    void Wheel(HWND over, int notches)
    {
        POINT at = over == m_parent ? ScreenOf(over, 180, 60) : ScreenOf(over, 20, 20);
        headless::MouseWheel(at.x, at.y, notches);
        Pump();
    }
    int ListTop() { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
    int EditTop() { return int(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }

    HWND list = 0;
    HWND edit = 0;
};

TEST_F(WheelTest, TheWheelScrollsTheBoxUnderThePointerThreeLinesANotch)
{
    struct Step {
        HWND* over;
        int notches;
        int listTop;
        int editTop;
    };
    const Step steps[] = {
        {&list, -1, 3, 0},  // down, over the list while the edit box has the focus
        {&edit, -2, 3, 6},  // two notches at once
        {&edit, 1, 3, 3},   // up
        {&list, 5, 0, 3},   // up past the top stops there
        {&m_parent, -1, 0, 3}, // over the parent's own area nothing scrolls
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.notches);
        Wheel(*step.over, step.notches);
        EXPECT_EQ(ListTop(), step.listTop);
        EXPECT_EQ(EditTop(), step.editTop);
    }
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 3) << "the edit box's thumb follows";
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);

    EnableWindow(m_parent, FALSE);
    Wheel(list, -1);
    Wheel(edit, -1);
    EXPECT_EQ(ListTop(), 0);
    EXPECT_EQ(EditTop(), 3);
}

TEST_F(WheelTest, TheEditBoxScrollBarRunsToTheLastPageAndShowsNoThumbWithNothingToScroll)
{
    int low = -1;
    int high = -1;
    GetScrollRange(edit, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    const int lastTop = high;
    EXPECT_GT(lastTop, 30) << "41 rows, a few of them shown";
    SendMessage(edit, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(EditTop(), lastTop);
    SendMessage(edit, WM_VSCROLL, SB_THUMBPOSITION, MakeLParam(7, 0));
    EXPECT_EQ(EditTop(), 7);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 7);

    // Empty: the bar stays, with an empty range (the painter draws no thumb).
    SetWindowText(edit, "");
    Pump();
    GetScrollRange(edit, SB_VERT, &low, &high);
    EXPECT_EQ(low, high);
    EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & WS_VSCROLL);
    HWND empty = Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 150, 150, 100, 3);
    Pump();
    GetScrollRange(empty, SB_VERT, &low, &high);
    EXPECT_EQ(low, high) << "a new empty box has nothing to scroll";
    EXPECT_TRUE(GetWindowLong(empty, GWL_STYLE) & WS_VSCROLL);
}

} // namespace
