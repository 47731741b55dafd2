// The main window as built: its controls, the tool bar in two rows and then
// one, the menu tree with its captions and starting states, and the tool
// bar's dispatch, floating menus included.

#include "stickpad_fixture.h"

#include "platform/gdi.h"

using Strings = std::vector<std::string>;

namespace {

struct Place {
    int16_t index;
    LONG left, top;
};

} // namespace

TEST_F(StickPadTest, TheToolBarIsBuiltInTwoRowsAndTheLoadHandlerMakesOne)
{
    Start();
    const engine::FormLayout& layout = Main().Layout();
    std::vector<Place> built;
    for (const engine::ControlLayout& control : layout.controls)
        if (control.name == "Command3D1")
            built.push_back({*control.index, control.left, control.top});
    ASSERT_EQ(built.size(), 12u);
    for (const Place& place : built) {
        SCOPED_TRACE(place.index);
        EXPECT_EQ(place.left, (place.index < 7 ? place.index : place.index - 7) * 360);
        EXPECT_EQ(place.top, place.index < 7 ? 0 : 360);
    }
    // The tab order of the buttons, by index.
    Strings tabOrder;
    for (const engine::ControlLayout& control : layout.controls)
        tabOrder.push_back(control.name + (control.index ? std::to_string(*control.index) : ""));
    EXPECT_EQ(tabOrder, (Strings{"Text1", "Picture1", "Command3D10", "Command3D11", "Command3D14", "Command3D13",
                                 "Command3D12", "Command3D16", "Command3D15", "Command3D17", "Command3D18",
                                 "Command3D19", "Command3D110", "Command3D111", "RowPick1", "Timer1", "SubClass1"}));

    EXPECT_EQ(Main()["Picture1"].Get("Height").AsInteger(), 375);
    for (int16_t i = 0; i < 12; ++i)
        EXPECT_EQ(Main()("Command3D1", i).Get("Top").AsInteger(), 0) << i;
    EXPECT_FALSE(Main()["Text1"].Get("Visible").AsBool());
    EXPECT_TRUE(Main()["RowPick1"].Get("Visible").AsBool());
    EXPECT_EQ(headless::NativeTitle(MainWindow()), "Stick Pad");
    EXPECT_TRUE(headless::NativeHasIcon(MainWindow()));
}

TEST_F(StickPadTest, TheMenuTreeHasItsCaptionsAndStartingStates)
{
    WriteIni("[Settings]\nUserInterface= 2\n");
    Start();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Options", "Help"}));
    Main().Menu("mnuEdit").Set("Visible", true);
    Pump();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Edit", "Options", "Help"}));
    HMENU bar = GetMenu(MainWindow());
    EXPECT_EQ(MenuCaptions(GetSubMenu(bar, 0)), (Strings{"Delete", "Edit", "Insert", "-", "Up", "Down"}));
    EXPECT_EQ(MenuCaptions(GetSubMenu(bar, 1)), (Strings{"Undo", "-", "Cu&t", "Copy", "Paste", "-", "End"}));
    EXPECT_EQ(MenuCaptions(GetSubMenu(bar, 2)),
              (Strings{"Stay On Top", "-", "Menu Bar", "Tool Bar", "Control Menu", "-", "Autosave ..."}));
    EXPECT_EQ(MenuCaptions(GetSubMenu(bar, 3)), (Strings{"Contents", "-", "About ...", "Credits ..."}));
    EXPECT_FALSE(Main().Menu("popOptions").Get("Visible").AsBool());
    EXPECT_FALSE(Main().Menu("popOptionsToolbar").Get("Enabled").AsBool());
    EXPECT_FALSE(Main().Menu("mnuOptionsStayOnTop").Get("Checked").AsBool());
    EXPECT_FALSE(Main().Menu("mnuOptionsMenuBar").Get("Enabled").AsBool()); // the interface in use
}

// A floating menu runs its own loop, which takes the input queued after the click.
TEST_F(StickPadTest, ButtonsFourAndSevenOpenTheirFloatingMenus)
{
    Start();
    auto clickThenKeys = [&](int16_t button, std::vector<UINT> keys) { ClickButtonThenMenuKeys(button, keys); };
    // Button 4: the Help menu, whose first item opens the help file (missing here).
    clickThenKeys(4, {VK_DOWN, VK_RETURN});
    EXPECT_TRUE(BoxShown("stickpad.hlp"));

    // Button 7: the options menu; its greyed "Tool Bar" takes the highlight
    // but cannot be chosen.
    clickThenKeys(7, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Main().Menu("mnuOptionsControlMenu").Get("Enabled").AsBool(), true);
    EXPECT_FALSE(Main()["Picture1"].Get("Visible").AsBool());
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 3");
    EXPECT_TRUE(MenuBarCaptions().empty());
}

TEST_F(StickPadTest, MenuBarFromTheOptionsButtonBringsTheMenuBarBack)
{
    Start();
    ClickButtonThenMenuKeys(7, {VK_DOWN, VK_RETURN}); // the first item: Menu Bar
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Options", "Help"}));
    EXPECT_FALSE(Main()["Picture1"].Get("Visible").AsBool());
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 2");
}
