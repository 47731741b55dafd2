// Menus of a form: the menu bar shows the visible top-level menus (and goes
// when none is), items show their captions, greyed and checked states, a
// menu runs its Click before it opens, and any menu of the tree opens as a
// floating menu, also a hidden top-level one.

#include "forms_fixture.h"

#include "platform/headless.h"
#include "platform/user.h"

using engine::Form;
using engine::MenuLayout;

namespace {

engine::FormLayout MenuForm()
{
    engine::FormLayout layout = MakeForm("frmMain", 4800, 3000);
    layout.menus = {
        MenuLayout("mnuItem", "Item", {{"mnuItemDelete", "Delete"}, {"mnuItemsep1", "-"}, {"mnuItemUp", "Up"}}),
        MenuLayout("mnuEdit", "Edit", {{"mnuEditcut", "Cu&t"}, {"mnuEditUndo", "Undo"}}),
        MenuLayout("popOptions", "popOptions",
                   {{"popOptionsMenubar", "Menu Bar"},
                    {"popOptionsToolbar", "Tool Bar", engine::MenuGreyed},
                    {"popOptionsStay", "Stay On Top", engine::MenuChecked}},
                   engine::MenuHidden),
    };
    return layout;
}

std::vector<std::string> Titles(HMENU menu)
{
    std::vector<std::string> titles;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        char text[64];
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        titles.push_back(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR ? "-" : text);
    }
    return titles;
}

} // namespace

TEST_F(FormsTest, HiddenTopLevelMenusLeaveTheMenuBar)
{
    Form& form = Add(MenuForm());
    form.Show();
    HWND hwnd = form.Window();
    EXPECT_EQ(Titles(GetMenu(hwnd)), (std::vector<std::string>{"Item", "Edit"}));
    const LONG withBar = LONG(form.Get("ScaleHeight").AsInteger());

    form.Menu("mnuEdit").Set("Visible", false);
    EXPECT_EQ(Titles(GetMenu(hwnd)), (std::vector<std::string>{"Item"}));
    form.Menu("mnuItem").Set("Visible", false);
    EXPECT_EQ(GetMenu(hwnd), 0); // no visible menu: no menu bar at all
    EXPECT_GT(form.Get("ScaleHeight").AsInteger(), withBar);

    form.Menu("mnuEdit").Set("Visible", true);
    EXPECT_EQ(Titles(GetMenu(hwnd)), (std::vector<std::string>{"Edit"}));
    EXPECT_EQ(form.Get("ScaleHeight").AsInteger(), withBar);
    form.Menu("mnuEdit").Set("Caption", "&Edit");
    EXPECT_EQ(Titles(GetMenu(hwnd)), (std::vector<std::string>{"&Edit"}));
}

TEST_F(FormsTest, ItemsShowTheirStatesAndAMenuRunsClickBeforeItOpens)
{
    Form& form = Add(MenuForm());
    std::vector<std::string> log;
    // Opening Item greys Delete first, as an empty list would.
    form.On("mnuItem", "Click", [&] {
        log.push_back("mnuItem");
        form.Menu("mnuItemDelete").Set("Enabled", false);
        form.Menu("mnuItemUp").Set("Checked", true);
    });
    form.On("mnuItemUp", "Click", [&] { log.push_back("mnuItemUp"); });
    form.On("mnuItemDelete", "Click", [&] { log.push_back("mnuItemDelete"); });
    form.Show();
    Pump();
    HMENU item = GetSubMenu(GetMenu(form.Window()), 0);
    ASSERT_NE(item, 0);
    EXPECT_EQ(Titles(item), (std::vector<std::string>{"Delete", "-", "Up"}));
    EXPECT_FALSE(GetMenuState(item, 0, MF_BYPOSITION) & MF_GRAYED);

    // The keyboard opens the menu: Alt, then Enter on the first title; the
    // items show as the handler left them; Up is chosen.
    headless::KeyPress(VK_MENU);
    headless::KeyPress(VK_RETURN);
    headless::KeyPress(VK_UP);
    headless::KeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"mnuItem", "mnuItemUp"}));
    EXPECT_TRUE(GetMenuState(item, 0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(item, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(form.Menu("mnuItemDelete").Get("Enabled").AsBool());
    EXPECT_TRUE(form.Menu("mnuItemUp").Get("Checked").AsBool());

    // A hidden item leaves its menu.
    form.Menu("mnuItemsep1").Set("Visible", false);
    EXPECT_EQ(Titles(item), (std::vector<std::string>{"Delete", "Up"}));
}

TEST_F(FormsTest, AHiddenTopLevelMenuOpensAsAFloatingMenu)
{
    Form& form = Add(MenuForm());
    std::vector<std::string> log;
    form.On("popOptions", "Click", [&] { log.push_back("popOptions"); });
    form.On("popOptionsMenubar", "Click", [&] { log.push_back("Menu Bar"); });
    form.On("popOptionsToolbar", "Click", [&] { log.push_back("Tool Bar"); });
    form.Show();
    Pump();
    EXPECT_EQ(Titles(GetMenu(form.Window())), (std::vector<std::string>{"Item", "Edit"}));

    // Choosing nothing closes it without effect.
    headless::KeyPress(VK_ESCAPE);
    form.PopupMenu("popOptions");
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"popOptions"}));

    // The greyed item cannot be chosen; the first one can.
    log.clear();
    headless::KeyPress(VK_DOWN);
    headless::KeyPress(VK_RETURN);
    form.PopupMenu("popOptions");
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"popOptions", "Menu Bar"}));
    EXPECT_FALSE(form.Menu("popOptionsToolbar").Get("Enabled").AsBool());
    // Still never a title of the menu bar.
    EXPECT_EQ(Titles(GetMenu(form.Window())), (std::vector<std::string>{"Item", "Edit"}));

    try {
        form.PopupMenu("mnuItemUp");
        ADD_FAILURE() << "an item without items opened";
    } catch (const engine::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 490);
    }
    try {
        form.Menu("mnuNothing");
        ADD_FAILURE() << "no such menu";
    } catch (const engine::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 424);
    }
}

// The floating menu opens at the mouse: a click just below and right of the
// mouse lands on its first item. Any menu of the tree can float, also one
// that is on the menu bar.
TEST_F(FormsTest, AFloatingMenuOpensAtTheMousePosition)
{
    Form& form = Add(MenuForm());
    std::vector<std::string> log;
    form.On("popOptionsMenubar", "Click", [&] { log.push_back("Menu Bar"); });
    form.On("mnuEditcut", "Click", [&] { log.push_back("Cut"); });
    form.Show();
    Pump();
    for (POINT mouse : {ScreenPointOf(form.Window(), 30, 20), ScreenPointOf(form.Window(), 180, 110)}) {
        headless::MouseMove(mouse.x, mouse.y);
        Pump();
        headless::Click(mouse.x + 12, mouse.y + 8);
        form.PopupMenu("popOptions");
        Pump();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Menu Bar", "Menu Bar"}));

    log.clear();
    POINT mouse = ScreenPointOf(form.Window(), 100, 60);
    headless::MouseMove(mouse.x, mouse.y);
    Pump();
    headless::Click(mouse.x + 12, mouse.y + 8);
    form.Menu("mnuEdit").Popup();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"Cut"}));
}

// Alt and a title's access key open that menu (after its Click), while a
// push button's access key on the same form still presses the button.
TEST_F(FormsTest, AccessKeysOpenMenusAndChooseItems)
{
    engine::FormLayout layout = MenuForm();
    layout.menus[1].caption = "&Edit";
    layout.controls.push_back(MakeControl("CommandButton", "Command1", 0, 0, 1200, 400, {{"Caption", "&Go"}}));
    Form& form = Add(layout);
    std::vector<std::string> log;
    form.On("mnuEdit", "Click", [&] { log.push_back("mnuEdit"); });
    form.On("mnuEditcut", "Click", [&] { log.push_back("Cut"); });
    form.On("mnuEditUndo", "Click", [&] { log.push_back("Undo"); });
    form.On("Command1", "Click", [&] { log.push_back("Go"); });
    form.Show();
    Pump();
    headless::KeyPress('E', headless::ModAlt);
    headless::KeyPress(VK_RETURN); // the first item, Cut
    Pump();
    headless::KeyPress('G', headless::ModAlt);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"mnuEdit", "Cut", "Go"}));
}
