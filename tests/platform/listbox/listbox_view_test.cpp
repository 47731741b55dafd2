// What the list invalidates and when it paints (the redraw switch), and its
// scrolling: the top index within 0 .. count - visible rows, the scroll bar
// in step with it, WM_VSCROLL.

#include "listbox_fixture.h"

namespace {

// GetUpdateRect answers zero when nothing waits to be painted, which becomes an empty rectangle
// here. Asking does not validate the area, so the paint still follows at the next Pump.
RECT UpdateRect(HWND hwnd)
{
    RECT rect;
    if (!GetUpdateRect(hwnd, &rect, FALSE))
        return RECT{};
    return rect;
}

// The client area leaves out the scroll bar, so a narrower width is how these tests see that the
// bar is shown.
int ClientWidth(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client.right;
}

} // namespace

TEST_F(ListBoxTest, WithRedrawOffAHundredAdditionsAndOneOutsideInvalidationPaintOnce)
{
    CreateList(WS_VSCROLL);
    // The paint that follows creation has to be done before the count is taken, or it would be
    // mistaken for one caused by the additions.
    Pump();
    int before = Paints(m_list);

    Send(WM_SETREDRAW, FALSE);
    for (int i = 0; i < 100; ++i)
        Send(LB_ADDSTRING, 0, TextParam("item"));
    EXPECT_FALSE(GetUpdateRect(m_list, nullptr, FALSE)) << "the list invalidated itself while redraw was off";
    Pump();
    EXPECT_EQ(Paints(m_list), before);

    // An invalidation from outside is still honoured. The hundred additions and this one request
    // together cost a single paint.
    InvalidateRect(m_list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Paints(m_list), before + 1); // painted, although redraw is still off
    EXPECT_FALSE(GetUpdateRect(m_list, nullptr, FALSE));

    Send(WM_SETREDRAW, TRUE); // switching it on paints nothing of its own
    Pump();
    EXPECT_EQ(Paints(m_list), before + 1);
}

TEST_F(ListBoxTest, WithRedrawOnEachChangeInvalidatesOnlyWhatItTouches)
{
    CreateList(LBS_MULTIPLESEL);
    Add({"a", "b", "c", "d"});
    Pump();
    int before = Paints(m_list);
    int rowHeight = int(Send(LB_GETITEMHEIGHT));
    RECT client;
    GetClientRect(m_list, &client);

    // The low word is the first item and the high word the last, so (2, 2) touches one row only.
    Send(LB_SELITEMRANGE, TRUE, MakeLParam(2, 2));
    EXPECT_EQ(UpdateRect(m_list), (RECT{0, 2 * rowHeight, client.right, 3 * rowHeight})) << "one item's row";
    EXPECT_EQ(Paints(m_list), before) << "a change never paints at once";
    Pump();
    EXPECT_EQ(Paints(m_list), before + 1);

    Send(LB_INSERTSTRING, 1, TextParam("new"));
    EXPECT_EQ(UpdateRect(m_list), (RECT{0, rowHeight, client.right, client.bottom})) << "the rows from the change down";
    // Update areas add up until they are painted. Each step is pumped away so that the next
    // rectangle shows that step alone.
    Pump();

    Send(LB_DELETESTRING, 3);
    EXPECT_EQ(UpdateRect(m_list), (RECT{0, 3 * rowHeight, client.right, client.bottom}));
    Pump();

    // Item 0 is not selected, so deselecting it changes nothing. Neither this nor the query after
    // it may leave an area to paint.
    Send(LB_SELITEMRANGE, FALSE, MakeLParam(0, 0)); // already so: nothing changes
    Send(LB_GETSELCOUNT);
    EXPECT_FALSE(GetUpdateRect(m_list, nullptr, FALSE));
}

TEST_F(ListBoxTest, TheTopIndexStaysWithinTheListAndTheScrollBarFollowsIt)
{
    CreateList(WS_VSCROLL, 5);
    int fullWidth = ClientWidth(m_list);
    Add({"0", "1", "2", "3", "4"});
    EXPECT_EQ(ClientWidth(m_list), fullWidth) << "everything fits: no scroll bar";
    // Five items fill five rows exactly, so the highest top is 0 and a request for 3 is cut to
    // that.
    EXPECT_EQ(Send(LB_SETTOPINDEX, 3), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0) << "nothing to scroll";

    Add({"5", "6", "7", "8", "9", "10", "11"});
    EXPECT_EQ(ClientWidth(m_list), fullWidth - GetSystemMetrics(SM_CXVSCROLL));
    int low = -1, high = -1;
    GetScrollRange(m_list, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    // Twelve items less five visible rows leave 7 as the highest top, and the bar's range ends
    // there, not at the last item.
    EXPECT_EQ(high, 7);

    // The steps build on each other, so their order matters: a page up from 6 moves by the five
    // visible rows to 1. For the thumb codes the position is in the low word of lParam, and 40 is
    // cut to 7. Item 9 is brought in as the bottom row, so the top becomes 9 - 5 + 1 = 5.
    struct Step {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        int top;
    } steps[] = {
        {LB_SETTOPINDEX, 11, 0, 7}, // as far as the list can scroll
        {LB_SETTOPINDEX, 12, 0, 7}, // beyond the last item: LB_ERR, unchanged
        {WM_VSCROLL, SB_LINEUP, 0, 6},
        {WM_VSCROLL, SB_PAGEUP, 0, 1},
        {WM_VSCROLL, SB_LINEUP, 0, 0},
        {WM_VSCROLL, SB_LINEUP, 0, 0},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 5},
        {WM_VSCROLL, SB_THUMBPOSITION, MakeLParam(2, 0), 2},
        {WM_VSCROLL, SB_THUMBTRACK, MakeLParam(40, 0), 7},
        {WM_VSCROLL, SB_TOP, 0, 0},
        {WM_VSCROLL, SB_BOTTOM, 0, 7},
        {LB_SETCURSEL, 1, 0, 1},    // selecting scrolls the item into view
        {LB_SETCARETINDEX, 9, 0, 5}, // so does moving the caret
    };
    for (const Step& step : steps) {
        Send(step.msg, step.wParam, step.lParam);
        EXPECT_EQ(Send(LB_GETTOPINDEX), step.top) << "message " << step.msg << " " << step.wParam;
        EXPECT_EQ(GetScrollPos(m_list, SB_VERT), step.top);
    }

    // The items deleted lie above the top, yet the top does not move up with them. It stays at 5
    // until the limit falls below it, then ends at 8 - 5 = 3.
    for (int i = 0; i < 4; ++i)
        Send(LB_DELETESTRING, 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 3) << "8 items, 5 rows";
    GetScrollRange(m_list, SB_VERT, &low, &high);
    EXPECT_EQ(high, 3);
    Send(LB_RESETCONTENT);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
    EXPECT_EQ(ClientWidth(m_list), fullWidth);
}

TEST_F(ListBoxTest, DisableNoScrollKeepsTheBarWhenEverythingFits)
{
    CreateList(WS_VSCROLL | LBS_DISABLENOSCROLL, 5);
    Add({"a"});
    // One item in five rows needs no scrolling, but the client area is still narrower by the width
    // of the bar.
    EXPECT_EQ(ClientWidth(m_list), 200 - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ListBoxTest, OnlyWholeRowsCountAsVisible)
{
    for (LONG style : {LONG(0), LBS_NOINTEGRALHEIGHT}) {
        // The half row does not count, so ten items less four rows give a top of 6. Counting it
        // would stop the list at 5 and leave the last item cut off.
        CreateList(style, 4, SystemFontHeight() / 2); // four rows and a half
        for (int i = 0; i < 10; ++i)
            Send(LB_ADDSTRING, 0, TextParam("x"));
        Send(LB_SETTOPINDEX, 9);
        EXPECT_EQ(Send(LB_GETTOPINDEX), 6) << "style " << style;
        // The next round creates its own list in m_list, so this one has to be destroyed first.
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxTest, ScrollStateWaitsWhileRedrawIsOff)
{
    CreateList(WS_VSCROLL, 5);
    int fullWidth = ClientWidth(m_list);
    Send(WM_SETREDRAW, FALSE);
    for (int i = 0; i < 20; ++i)
        Send(LB_ADDSTRING, 0, TextParam("x"));
    // The model already knows all twenty items, so 6 is within its limit of 15, although the bar
    // has not been shown yet.
    Send(LB_SETTOPINDEX, 6);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 6) << "the list scrolls, only the screen waits";
    EXPECT_EQ(ClientWidth(m_list), fullWidth);

    // Redraw is still off. The paint asked for from outside is what makes the list show its bar
    // and set the position.
    InvalidateRect(m_list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(ClientWidth(m_list), fullWidth - GetSystemMetrics(SM_CXVSCROLL)) << "the paint brings it up to date";
    EXPECT_EQ(GetScrollPos(m_list, SB_VERT), 6);
}

TEST_F(ListBoxTest, ResizingKeepsTheTopIndexInRange)
{
    CreateList(WS_VSCROLL, 5);
    for (int i = 0; i < 12; ++i)
        Send(LB_ADDSTRING, 0, TextParam("x"));
    Send(LB_SETTOPINDEX, 7);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 7);
    // Ten rows for twelve items lower the highest top from 7 to 2, so the resize itself must pull
    // the top back and shorten the bar's range.
    MoveWindow(m_list, 0, 0, 200, 10 * SystemFontHeight(), TRUE);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 2);
    int low = -1, high = -1;
    GetScrollRange(m_list, SB_VERT, &low, &high);
    EXPECT_EQ(high, 2);
    MoveWindow(m_list, 0, 0, 200, 20 * SystemFontHeight(), TRUE);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
    EXPECT_EQ(ClientWidth(m_list), 200) << "all twelve fit: the bar goes";
}
