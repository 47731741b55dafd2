// Menus used with the mouse: a click on a bar item opens its menu (after
// WM_INITMENU and WM_INITMENUPOPUP, so a handler can change it), moving
// across the bar switches menus, sub-menus open to the side, a click on a
// command chooses it (WM_COMMAND once everything is closed), and greyed
// items, separators and clicks outside choose nothing.

#include "menu_fixture.h"

#include "user/menus/menu_popup.h"

namespace {

using Messages = std::vector<UINT>;

// Drives a window's menu bar with simulated mouse input and checks what the window is told and
// which popups exist. Each test puts the first click or press in, registers its later steps with
// WhenIdle, and then calls Pump, during which those steps run one after another while the menu is
// open. A step receives the popup then showing, checks it and injects the next input, so the steps
// must stand in the order the menu will reach them. After Pump the tests read the recorded
// messages. SetUp builds the bar and keeps the handles of File, Edit and Edit's sub-menu at
// position 2.
class MenuMouse : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        bar = MakeBar();
        file = GetSubMenu(bar, 0);
        edit = GetSubMenu(bar, 1);
        more = GetSubMenu(edit, 2);
        w = MakeWindow(bar);
    }
    POINT ClientPoint(int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(w, &p);
        return p;
    }
    HMENU bar = 0, file = 0, edit = 0, more = 0;
    HWND w = 0;
};

TEST_F(MenuMouse, AClickOpensTheMenuAfterItsInitMessagesAndAClickOnACommandChoosesIt)
{
    // The handler adds an item while the menu opens: the menu is measured
    // after it, so the item shows and can be chosen.
    bool popupShownAtInit = true;
    // The flag starts true and is cleared only here, so the test also fails if WM_INITMENUPOPUP
    // for File never arrives.
    handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP && wParam == file) {
            popupShownAtInit = false;
            // Walks the top-level windows from the top of the z-order down. One menu popup among
            // them is enough to show that the message came too late.
            for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT))
                popupShownAtInit = popupShownAtInit || platform::user::IsMenuPopupWindow(top);
            AppendMenu(file, MF_STRING, 104, "Added");
        }
        return std::nullopt;
    };
    ClickAt(CenterOf(w, places::BarTitles[0]));
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        RECT r, outer;
        GetWindowRect(popup, &r);
        GetWindowRect(w, &outer);
        EXPECT_EQ(r.left, outer.left + places::BarTitles[0].left) << "the menu opens right below its bar item";
        EXPECT_EQ(r.top, outer.top + places::BarTitles[0].bottom);
        // 4 * 18 + 8 + 2 is 82 pixels. Without the item added by the handler it would be 64, so
        // the height shows that measuring came after the message.
        EXPECT_EQ(r.bottom - r.top, 4 * 18 + 8 + 2) << "four items, a separator and the frame";
        EXPECT_EQ(GetActiveWindow(), w) << "the window stays active";
        ClickAt(CenterOf(popup, places::FileItemsWithAdded[4]));
    });
    Pump();
    EXPECT_FALSE(popupShownAtInit);
    // The order matters as much as the content: WM_COMMAND must follow WM_EXITMENULOOP, so a
    // command handler runs with the menu already gone.
    EXPECT_EQ(MenuMessages(w),
              (Messages{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND}));
    EXPECT_EQ(rec->Last(w, WM_ENTERMENULOOP)->wParam, FALSE);
    EXPECT_EQ(rec->Last(w, WM_INITMENU)->wParam, bar);
    auto init = rec->Last(w, WM_INITMENUPOPUP);
    EXPECT_EQ(init->wParam, file);
    EXPECT_EQ(init->lParam, MakeLParam(0, FALSE));
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{104}));
    EXPECT_EQ(rec->Last(w, WM_COMMAND)->lParam, 0);
    // A flags word of 0xFFFF with a null menu is how WM_MENUSELECT says that the menu has closed,
    // so it has to be the last one recorded.
    auto closing = rec->Last(w, WM_MENUSELECT);
    EXPECT_EQ(closing->wParam, 0);
    EXPECT_EQ(closing->lParam, MakeLParam(0xFFFF, 0));
    EXPECT_EQ(rec->Count(w, WM_LBUTTONDOWN), 0) << "the menu's clicks are its own";
}

TEST_F(MenuMouse, GreyedAndDisabledItemsSeparatorsAndClicksOutsideChooseNothing)
{
    // MF_DISABLED without MF_GRAYED, so that an item which is disabled but not greyed is covered
    // beside the greyed one.
    EnableMenuItem(file, 103, MF_BYCOMMAND | MF_DISABLED);
    ClickAt(CenterOf(w, places::BarTitles[0]));
    // The steps run only in Pump, after this loop has ended, so each must capture `item` by value.
    // Each also checks that the click before it left the menu open.
    for (int item : {1, 2, 3}) // greyed Open, the separator, disabled Exit
        WhenIdle([this, item](HWND popup) {
            ASSERT_NE(popup, 0) << "the menu is still open";
            ClickAt(CenterOf(popup, places::FileItems[item]));
        });
    WhenIdle([this](HWND popup) {
        ASSERT_NE(popup, 0);
        ClickAt(ClientPoint(150, 100));
    });
    Pump();
    EXPECT_TRUE(Commands(w).empty());
    EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1);
    EXPECT_EQ(rec->Count(w, WM_LBUTTONDOWN), 0) << "the click that closed the menu does nothing else";
    // The window works as before.
    headless::AdvanceClock(1000);
    // The same point as the click that closed the menu. The count goes from 0 to 1, so only this
    // second click reached the window.
    ClickAt(ClientPoint(150, 100));
    Pump();
    EXPECT_EQ(rec->Count(w, WM_LBUTTONDOWN), 1);
}

TEST_F(MenuMouse, MovingAcrossTheBarSwitchesMenusAndSubMenusOpenToTheSide)
{
    ClickAt(CenterOf(w, places::BarTitles[0]));
    HWND editPopup = 0;
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        POINT p = CenterOf(w, places::BarTitles[1]);
        headless::MouseMove(p.x, p.y);
    });
    // The bare move onto the second title has replaced File's popup with Edit's. Its handle is
    // kept because the next step is given the sub-menu's popup instead.
    WhenIdle([&](HWND popup) {
        editPopup = popup;
        POINT p = CenterOf(popup, places::EditItems[2]); // "More"
        headless::MouseMove(p.x, p.y);
    });
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, editPopup);
        RECT parent, side;
        GetWindowRect(editPopup, &parent);
        GetWindowRect(popup, &side);
        EXPECT_EQ(side.left, parent.right) << "to the right of its parent";
        // The popup has a one-pixel frame above its first item, so its top edge lies one pixel
        // higher than the parent's item.
        EXPECT_EQ(side.top + 1, parent.top + places::EditItems[2].top) << "its first item level with its item";
        EXPECT_EQ(PopupSelection(editPopup), 2);
        EXPECT_TRUE(IsWindow(editPopup));
        ClickAt(CenterOf(popup, places::MoreItems[1]));
    });
    Pump();
    std::vector<std::pair<WPARAM, LPARAM>> inits;
    for (const RecordedMessage& m : rec->messages)
        if (m.message == WM_INITMENUPOPUP)
            inits.push_back({m.wParam, m.lParam});
    // The low word of lParam is the position of the opening item within its parent: File 0 and
    // Edit 1 on the bar, More 2 inside Edit. The high word is 0 because none is the control menu.
    EXPECT_EQ(inits, (std::vector<std::pair<WPARAM, LPARAM>>{
                         {file, MakeLParam(0, 0)}, {edit, MakeLParam(1, 0)}, {more, MakeLParam(2, 0)}}));
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{212}));
    // The selection was reported on the way, Beta's last among the items.
    std::vector<WPARAM> selected;
    // Leaves out the closing message, whose low word is 0xFFFF. For an item that opens a menu
    // wParam holds the menu's handle, for a command its id, which is why the list starts with
    // `file` and ends with 212.
    for (const RecordedMessage& m : rec->messages)
        if (m.message == WM_MENUSELECT && LoWord(uint64_t(m.lParam)) != 0xFFFF)
            selected.push_back(m.wParam);
    ASSERT_GE(selected.size(), 4u);
    EXPECT_EQ(selected.front(), WPARAM(file));
    EXPECT_EQ(selected.back(), 212);
    // Searches from the end to get the latest report for 212. Its lParam carries the flags in the
    // low word and the menu containing the item in the high word.
    auto beta = std::find_if(rec->messages.rbegin(), rec->messages.rend(), [](const RecordedMessage& m) {
        return m.message == WM_MENUSELECT && m.wParam == 212;
    });
    EXPECT_EQ(HiWord(uint64_t(beta->lParam)), more);
    EXPECT_TRUE(LoWord(uint64_t(beta->lParam)) & MF_MOUSESELECT);
    EXPECT_FALSE(IsWindow(editPopup)) << "every popup is gone";
}

TEST_F(MenuMouse, PressingOnATitleDraggingAndReleasingOnACommandChoosesIt)
{
    POINT title = CenterOf(w, places::BarTitles[1]);
    headless::MouseMove(title.x, title.y);
    headless::MouseDown(headless::Button::Left, title.x, title.y);
    // The button is still down when this step runs. The release over the item at position 1 makes
    // the choice, with no separate click inside the popup.
    WhenIdle([this](HWND popup) {
        POINT cut = CenterOf(popup, places::EditItems[1]);
        headless::MouseMove(cut.x, cut.y);
        headless::MouseUp(headless::Button::Left, cut.x, cut.y);
    });
    Pump();
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{202}));
}

// The second click must end the whole menu loop, not just take the popup down and leave the bar
// active, hence the check for one WM_EXITMENULOOP.
TEST_F(MenuMouse, ASecondClickOnTheOpenTitleClosesTheMenu)
{
    ClickAt(CenterOf(w, places::BarTitles[0]));
    WhenIdle([this](HWND popup) {
        ASSERT_NE(popup, 0);
        ClickAt(CenterOf(w, places::BarTitles[0]));
    });
    Pump();
    EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1);
    EXPECT_TRUE(Commands(w).empty());
}

} // namespace

namespace {

TEST_F(MenuMouse, APopupStaysAboveAnOwnerThatStaysOnTop)
{
    struct Case {
        bool ownerTopmost;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.ownerTopmost);
        // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, so only the topmost state
        // changes. Both cases use the same window, so each sets its state explicitly.
        SetWindowPos(w, c.ownerTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ClickAt(CenterOf(w, places::BarTitles[0]));
        WhenIdle([&](HWND popup) {
            EXPECT_EQ(IsWindowTopmost(popup), c.ownerTopmost ? TRUE : FALSE);
            EXPECT_EQ(GetTopWindow(0), popup) << "the popup is the top window";
            // The first Escape closes the popup and the second leaves the bar, so the next case
            // starts with no menu active.
            headless::KeyPress(VK_ESCAPE);
            headless::KeyPress(VK_ESCAPE);
        });
        Pump();
        headless::AdvanceClock(1000);
    }
}

} // namespace
