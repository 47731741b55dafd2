// Keyboard and mouse selection in the three styles, through the headless
// desktop's input, and the notifications they send: one LBN_SELCHANGE per
// change, LBN_DBLCLK after it, the focus notifications, and nothing at all
// without LBS_NOTIFY.

#include "listbox_fixture.h"

#include "platform/headless.h"

#include <string>
#include <vector>

namespace {

using headless::ModCtrl;
using headless::ModShift;

struct Key {
    UINT vk;
    unsigned mods = 0;
};

// The typing test relies on these places: "alpha" at 0 and "alpha two" at 7 share a first letter,
// "golf" is at 6 and "hotel" at 8. With five rows shown, the last possible top index is 5.
constexpr std::initializer_list<const char*> TenItems = {"alpha", "bravo",    "charlie", "delta", "echo",
                                                         "foxtrot", "golf", "alpha two", "hotel", "india"};

} // namespace

class ListBoxInputTest : public ListBoxTest {
protected:
    // A list of TenItems, five rows high, with the focus.
    void CreateFocusedList(LONG style)
    {
        CreateList(style | LBS_NOTIFY, 5);
        Add(TenItems);
        SetFocus(m_list);
        Pump();
        // Taking the focus has itself sent LBN_SETFOCUS; dropping it lets a test count from an
        // empty record.
        TakeNotifications();
    }
    void Press(const std::vector<Key>& keys)
    {
        for (const Key& key : keys)
            headless::KeyPress(key.vk, key.mods);
        headless::Pump();
    }
    // The screen point in the middle of a row of the list (row 0 = the top row shown).
    POINT RowPoint(int row)
    {
        // With rows 16 pixels high, row 2 gives y = 2 * 16 + 8 = 40. Nothing limits `row`, so a
        // row past the last one shown gives a point below the list.
        int height = int(Send(LB_GETITEMHEIGHT));
        POINT point{20, row * height + height / 2};
        ClientToScreen(m_list, &point);
        return point;
    }
    void ClickRow(int row, unsigned mods = 0)
    {
        POINT p = RowPoint(row);
        headless::Click(p.x, p.y, headless::Button::Left, mods);
        headless::AdvanceClock(1000); // never a double click with the next one
        headless::Pump();
    }
    // Empties the whole record, so codes other than LBN_SELCHANGE are lost and a second call in a
    // row returns 0.
    int SelChanges()
    {
        int count = 0;
        for (int code : TakeCodes())
            count += code == LBN_SELCHANGE;
        return count;
    }
};

TEST_F(ListBoxInputTest, KeysMoveTheSelectionAsEachStyleDoes)
{
    struct Case {
        const char* name;
        LONG style;
        std::vector<Key> keys;
        // What is left selected at the end. With Shift the range runs from the anchor to the
        // caret: after Down, Down the anchor is 2, and two Shift+Up presses move the caret to 0,
        // giving 0, 1, 2.
        std::vector<int> selected;
        int caret;
        // Counts changes, not key presses. Home, Up, Home on a single list selects item 0 once and
        // then has nowhere to go, so it is 1; Space, Down, Space, Space, Down, Space on a multiple
        // list toggles four times, so it is 4.
        int selChanges;
        // The list scrolls just far enough to show the caret in its five rows: End puts the caret
        // on 9 and the top on 9 - 4 = 5, and Page Up from there goes to 9 - 5 = 4, which becomes
        // the top row.
        int top;
    } cases[] = {
        {"single: the first Down selects the caret item", 0, {{VK_DOWN}, {VK_DOWN}}, {1}, 1, 2, 0},
        {"single: End scrolls the caret into view", 0, {{VK_END}}, {9}, 9, 1, 5},
        {"single: Page Up is five whole rows", 0, {{VK_END}, {VK_PRIOR}}, {4}, 4, 2, 4},
        {"single: Page Down", 0, {{VK_NEXT}}, {5}, 5, 1, 1},
        {"single: no change, no notification", 0, {{VK_HOME}, {VK_UP}, {VK_HOME}}, {0}, 0, 1, 0},
        {"single: Shift changes nothing", 0, {{VK_DOWN, ModShift}, {VK_DOWN, ModShift}}, {1}, 1, 2, 0},
        {"multiple: arrows move the caret only", LBS_MULTIPLESEL, {{VK_DOWN}, {VK_DOWN}}, {}, 2, 0, 0},
        {"multiple: Space toggles", LBS_MULTIPLESEL,
         {{VK_SPACE}, {VK_DOWN}, {VK_SPACE}, {VK_SPACE}, {VK_DOWN}, {VK_SPACE}}, {0, 2}, 2, 4, 0},
        {"multiple: End", LBS_MULTIPLESEL, {{VK_END}}, {}, 9, 0, 5},
        {"extended: arrows select one item", LBS_EXTENDEDSEL, {{VK_DOWN}, {VK_DOWN}}, {2}, 2, 2, 0},
        {"extended: Shift extends from the anchor", LBS_EXTENDEDSEL,
         {{VK_DOWN}, {VK_DOWN, ModShift}, {VK_DOWN, ModShift}}, {1, 2, 3}, 3, 3, 0},
        {"extended: Shift back over the anchor", LBS_EXTENDEDSEL,
         {{VK_DOWN}, {VK_DOWN}, {VK_UP, ModShift}, {VK_UP, ModShift}}, {0, 1, 2}, 0, 4, 0},
        {"extended: Ctrl moves the caret, Ctrl+Space toggles", LBS_EXTENDEDSEL,
         {{VK_DOWN}, {VK_DOWN, ModCtrl}, {VK_DOWN, ModCtrl}, {VK_SPACE, ModCtrl}}, {1, 3}, 3, 2, 0},
        {"extended: a plain arrow drops the range", LBS_EXTENDEDSEL,
         {{VK_DOWN}, {VK_DOWN, ModShift}, {VK_UP}}, {1}, 1, 3, 0},
        {"extended: Shift+End", LBS_EXTENDEDSEL, {{VK_DOWN}, {VK_END, ModShift}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9,
         2, 5},
    };
    for (const Case& c : cases) {
        CreateFocusedList(c.style);
        Press(c.keys);
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(Send(LB_GETCARETINDEX), c.caret) << c.name;
        EXPECT_EQ(SelChanges(), c.selChanges) << c.name;
        EXPECT_EQ(Send(LB_GETTOPINDEX), c.top) << c.name;
        // A focused list sends LBN_KILLFOCUS as it goes; the next CreateFocusedList discards it.
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxInputTest, ATypedCharacterGoesToTheNextItemBeginningWithIt)
{
    for (LONG style : {LONG(0), LBS_EXTENDEDSEL}) {
        CreateFocusedList(style);
        // The search starts after the current item and wraps: from 0, "a" finds 7; from 7, "A"
        // comes round to 0, case ignored. Nothing begins with "z", so the selection stays on 6.
        struct Step {
            const char* typed;
            int selected;
        } steps[] = {{"a", 0}, {"a", 7}, {"A", 0}, {"g", 6}, {"z", 6}};
        for (const Step& step : steps) {
            headless::TypeText(step.typed);
            headless::Pump();
            EXPECT_EQ(Selected(), std::vector<int>{step.selected}) << "typed " << step.typed;
        }
        EXPECT_EQ(SelChanges(), 4);
        DestroyWindow(m_list);
    }
    CreateFocusedList(LBS_MULTIPLESEL); // there the caret goes, selecting nothing
    headless::TypeText("h");
    headless::Pump();
    EXPECT_EQ(Send(LB_GETCARETINDEX), 8);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListBoxInputTest, TheParentMayHandleKeysFirst)
{
    // Static because a window procedure is a plain function pointer, so the lambda cannot capture.
    // They outlive the test body, hence the reset below.
    static LRESULT answer;
    static std::vector<std::pair<WPARAM, int>> asked;
    static LONG parentProc;
    answer = -1;
    asked.clear();
    parentProc = SetWindowLong(m_parent, GWL_WNDPROC,
                               WndProcHandle([](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
                                   if (msg == WM_VKEYTOITEM) {
                                       // The high word is the caret index at the time of the key,
                                       // before the list acts on it.
                                       asked.emplace_back(wParam, int(HiWord(lParam)));
                                       return answer;
                                   }
                                   return CallWindowProc(parentProc, hwnd, msg, wParam, lParam);
                               }));
    CreateFocusedList(LBS_WANTKEYBOARDINPUT);
    Press({{VK_DOWN}, {VK_DOWN}});
    EXPECT_EQ(Selected(), std::vector<int>{1}); // -1: the list does what it does
    answer = -2;
    Press({{VK_DOWN}});
    EXPECT_EQ(Selected(), std::vector<int>{1}); // -2: the parent did everything
    answer = 6;
    Press({{VK_DOWN}});
    EXPECT_EQ(Selected(), std::vector<int>{7}); // an index: the key acts from that item
    // The first Down selected item 0 without moving the caret, so the second is asked with 0 as
    // well; the press answered with -2 left the caret on 1 for the last.
    EXPECT_EQ(asked, (std::vector<std::pair<WPARAM, int>>{{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_DOWN, 1}, {VK_DOWN, 1}}));
}

TEST_F(ListBoxInputTest, ClicksSelectAsEachStyleDoes)
{
    struct Click {
        int row;
        unsigned mods;
    };
    struct Case {
        const char* name;
        LONG style;
        // Worked through for Ctrl+Shift: the click on 0 selects it, Ctrl+click on 3 adds 3 and
        // makes it the anchor, and Ctrl+Shift+click on 4 adds 3 to 4 while keeping 0. With Shift
        // alone the old range is replaced: anchor 1 with clicks on 4 and then 2 leaves 1, 2.
        std::vector<Click> clicks;
        std::vector<int> selected;
        int selChanges;
    } cases[] = {
        {"single: the item under the pointer", 0, {{3, 0}, {1, 0}, {1, 0}}, {1}, 2},
        {"multiple: each click toggles", LBS_MULTIPLESEL, {{3, 0}, {1, 0}, {3, 0}, {4, ModShift}}, {1, 4}, 4},
        {"extended: a click selects one item", LBS_EXTENDEDSEL, {{3, 0}, {1, 0}}, {1}, 2},
        {"extended: Shift extends from the anchor", LBS_EXTENDEDSEL, {{1, 0}, {4, ModShift}, {2, ModShift}},
         {1, 2}, 3},
        {"extended: Ctrl toggles", LBS_EXTENDEDSEL, {{1, 0}, {3, ModCtrl}, {1, ModCtrl}}, {3}, 3},
        {"extended: Ctrl+Shift adds a range", LBS_EXTENDEDSEL, {{0, 0}, {3, ModCtrl}, {4, ModCtrl | ModShift}},
         {0, 3, 4}, 3},
    };
    for (const Case& c : cases) {
        CreateFocusedList(c.style);
        for (const Click& click : c.clicks)
            ClickRow(click.row, click.mods);
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(SelChanges(), c.selChanges) << c.name;
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxInputTest, AClickOnAScrolledListPicksTheRowShownAndGivesTheFocus)
{
    CreateList(LBS_NOTIFY, 5);
    Add(TenItems);
    // The focus is taken away first, so that it is the click that must bring it.
    SetFocus(0);
    Send(LB_SETTOPINDEX, 4);
    Pump();
    TakeNotifications();
    // Row 2 under a top index of 4 is item 4 + 2 = 6.
    ClickRow(2);
    EXPECT_EQ(GetFocus(), m_list);
    EXPECT_EQ(Send(LB_GETCURSEL), 6);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

TEST_F(ListBoxInputTest, AClickBelowTheLastItemChangesNothing)
{
    CreateList(LBS_NOTIFY, 5);
    Add({"a", "b"});
    Send(LB_SETCURSEL, 1);
    SetFocus(m_list);
    Pump();
    TakeNotifications();
    // Rows 3 and 4 lie inside the five-row window but past the two items, so neither press nor
    // double click has an item to act on.
    ClickRow(3);
    POINT p = RowPoint(4);
    headless::DoubleClick(p.x, p.y);
    headless::Pump();
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(ListBoxInputTest, ADoubleClickNotifiesTheSelectionThenTheDoubleClick)
{
    for (LONG style : {LONG(0), LBS_MULTIPLESEL, LBS_EXTENDEDSEL}) {
        CreateFocusedList(style);
        POINT p = RowPoint(2);
        headless::DoubleClick(p.x, p.y);
        headless::Pump();
        EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK})) << "style " << style;
        EXPECT_EQ(Selected(), std::vector<int>{2}) << "the second press keeps what the first chose";

        // Lets the double-click time run out, so that the next press begins a new double click.
        headless::AdvanceClock(1000);
        headless::DoubleClick(p.x, p.y);
        headless::Pump();
        std::vector<int> expected = {LBN_DBLCLK};
        if (style == LBS_MULTIPLESEL)
            expected = {LBN_SELCHANGE, LBN_DBLCLK}; // the first press toggled it off
        EXPECT_EQ(TakeCodes(), expected) << "style " << style;
        DestroyWindow(m_list);
    }
}

TEST_F(ListBoxInputTest, DraggingMovesTheSelectionAndScrolls)
{
    CreateFocusedList(LBS_EXTENDEDSEL);
    POINT from = RowPoint(1);
    headless::MouseDown(headless::Button::Left, from.x, from.y);
    POINT over = RowPoint(3);
    headless::MouseMove(over.x, over.y);
    headless::Pump();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));

    POINT below = RowPoint(7); // under the list: it scrolls
    headless::MouseMove(below.x, below.y);
    headless::Pump();
    EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
    headless::AdvanceClock(200); // held there, it keeps scrolling
    headless::Pump();
    EXPECT_GT(Send(LB_GETTOPINDEX), 1);
    // How far it scrolled depends on the timer, so the checks below are relative to `top`, whose
    // five rows end at top + 4.
    int top = int(Send(LB_GETTOPINDEX));
    EXPECT_EQ(Send(LB_GETCARETINDEX), top + 4);

    headless::MouseUp(headless::Button::Left, below.x, below.y);
    headless::Pump();
    // The release must give up the mouse capture, or later input would still go to this list.
    EXPECT_EQ(GetCapture(), 0);
    headless::AdvanceClock(500); // released: no more scrolling
    headless::Pump();
    EXPECT_EQ(Send(LB_GETTOPINDEX), top);
    std::vector<int> range;
    for (int i = 1; i <= top + 4; ++i)
        range.push_back(i);
    EXPECT_EQ(Selected(), range);
}

TEST_F(ListBoxInputTest, FocusIsNotified)
{
    CreateList(LBS_NOTIFY);
    SetFocus(m_list);
    SetFocus(m_parent);
    // No Pump comes between: the notifications must have arrived by the time SetFocus returns.
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{m_list, ListId, LBN_SETFOCUS},
                                                               {m_list, ListId, LBN_KILLFOCUS}}));
}

TEST_F(ListBoxInputTest, WithoutNotifyTheParentHearsNothing)
{
    CreateList(LBS_EXTENDEDSEL, 5);
    Add(TenItems);
    SetFocus(m_list);
    Press({{VK_DOWN}, {VK_DOWN, ModShift}});
    ClickRow(4);
    POINT p = RowPoint(2);
    headless::DoubleClick(p.x, p.y);
    headless::Pump();
    SetFocus(m_parent);
    EXPECT_EQ(Selected(), std::vector<int>{2}); // the input did arrive
    EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(ListBoxInputTest, TheParentMayDestroyOrEmptyTheListInsideANotification)
{
    CreateFocusedList(0);
    m_onNotify = [this](const Notification& n) {
        if (n.code == LBN_SELCHANGE)
            DestroyWindow(n.list);
    };
    Press({{VK_DOWN}, {VK_DOWN}});
    EXPECT_FALSE(IsWindow(m_list));

    CreateFocusedList(0);
    m_onNotify = [this](const Notification& n) {
        if (n.code == LBN_SELCHANGE) { // the list is refilled under the pointer
            // LB_RESETCONTENT inside the handler empties the list while it is still dealing with
            // the press, so it must not rely on the item it had hit.
            SendMessage(n.list, LB_RESETCONTENT, 0, 0);
            for (const char* text : TenItems)
                SendMessage(n.list, LB_ADDSTRING, 0, TextParam(text));
        }
        if (n.code == LBN_DBLCLK)
            DestroyWindow(n.list);
    };
    POINT p = RowPoint(3);
    headless::DoubleClick(p.x, p.y);
    headless::Pump();
    // The refill dropped the selection, so the second press selects again;
    // the focused list then says it loses the focus as it goes.
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK, LBN_KILLFOCUS}));
    EXPECT_FALSE(IsWindow(m_list));
    EXPECT_EQ(GetCapture(), 0);
    // Cleared because TearDown shuts the platform down with s_current still set, and a late
    // notification would run the callback.
    m_onNotify = nullptr;
}
