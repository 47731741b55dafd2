// The three interfaces and their switch, the tool bar's packing, the
// control menu's two commands, Stay On Top with its pin, and the stored
// interface restored on the first resize.

#include "stickpad_fixture.h"

#include "stick_pad.h"

#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/gdi.h"

using Strings = std::vector<std::string>;
using Order = std::vector<int>;

namespace {

// The control menu's items after the standard ones, as the user sees them.
Strings AddedControlMenuItems(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    Strings added;
    bool after = false;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        UINT id = GetMenuItemID(menu, i);
        char text[128] = "";
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        bool separator = (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (id == stickpad::CommandMenuBar || id == stickpad::CommandToolBar)
            after = true;
        if (after || (separator && i + 1 < n && (GetMenuItemID(menu, i + 1) == stickpad::CommandMenuBar)))
            added.push_back(separator ? "-" : text);
    }
    return added;
}

} // namespace

TEST_F(StickPadTest, TheToolBarPacksItsShownButtonsFromTheLeft)
{
    WriteIni("[Index]\nItemLenList1= 1 1 1\nChildren1= 0 0 0\n");
    WriteFile("1", "abc");
    Start();
    EXPECT_EQ(ToolBarOrder(), (Order{10, 5, 2, 11, 3, 7, 4}));
    for (size_t place = 0, x = 0; place < ToolBarOrder().size(); ++place, x += 375)
        EXPECT_EQ(Main()("Command3D1", int16_t(ToolBarOrder()[place])).Get("Left").AsInteger(), LONG(x));
    stickpad::EditItem();
    EXPECT_EQ(ToolBarOrder(), (Order{10, 0, 1, 8, 7, 4}));
    stickpad::EndEditing();
    EXPECT_EQ(ToolBarOrder(), (Order{10, 5, 2, 11, 3, 7, 4}));
    // The list sits under the tool bar and takes the rest of the window.
    EXPECT_EQ(Main()["RowPick1"].Get("Top").AsInteger(), 375);
    EXPECT_EQ(Main()["RowPick1"].Get("Width").AsInteger(), Main().Get("ScaleWidth").AsInteger());
    EXPECT_EQ(Main()["RowPick1"].Get("Height").AsInteger(), Main().Get("ScaleHeight").AsInteger() - 375);
}

TEST_F(StickPadTest, ThePackedButtonsTakeTheirOwnClicks)
{
    Start();
    ClickButton(5); // Insert, packed second from the left
    EXPECT_EQ(Items(), Strings{""});
    ClickButton(2); // Delete
    EXPECT_TRUE(Items().empty());
}

TEST_F(StickPadTest, TheMenuBarInterfaceSwapsItemAndEditWithTheView)
{
    WriteIni("[Settings]\nUserInterface= 2\n[Index]\nItemLenList1= 1\nChildren1= 0\n");
    WriteFile("1", "a");
    Start();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Options", "Help"}));
    EXPECT_FALSE(Main()["Picture1"].Get("Visible").AsBool());
    EXPECT_EQ(Main()["RowPick1"].Get("Top").AsInteger(), 0);
    stickpad::EditItem();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Edit", "Options", "Help"}));
    stickpad::EndEditing();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Options", "Help"}));
    EXPECT_FALSE(Main().Menu("mnuOptionsMenuBar").Get("Enabled").AsBool());
    EXPECT_TRUE(Main().Menu("mnuOptionsToolBar").Get("Enabled").AsBool());
}

TEST_F(StickPadTest, TheControlMenuInterfaceAndItsWayBack)
{
    Start();
    stickpad::ApplyInterface(stickpad::ControlMenuMode);
    Pump();
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 3");
    EXPECT_TRUE(MenuBarCaptions().empty());
    EXPECT_FALSE(Main()["Picture1"].Get("Visible").AsBool());
    EXPECT_EQ(Main()["RowPick1"].Get("Top").AsInteger(), 0);
    EXPECT_EQ(Main()["RowPick1"].Get("Height").AsInteger(), Main().Get("ScaleHeight").AsInteger());
    // Views switched many times: the commands are there once.
    stickpad::ItemInsert();
    for (int i = 0; i < 3; ++i) {
        stickpad::EditItem();
        stickpad::EndEditing();
        stickpad::ApplyInterface(stickpad::ControlMenuMode);
    }
    EXPECT_EQ(AddedControlMenuItems(MainWindow()), (Strings{"-", "Menu Bar", "Tool Bar"}));

    // "Menu Bar" chosen in the control menu, as the window gets it.
    SendMessage(MainWindow(), WM_SYSCOMMAND, stickpad::CommandMenuBar, 0);
    Pump();
    EXPECT_TRUE(AddedControlMenuItems(MainWindow()).empty());
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Options", "Help"}));
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 2");

    stickpad::ApplyInterface(stickpad::ControlMenuMode);
    SendMessage(MainWindow(), WM_SYSCOMMAND, stickpad::CommandToolBar, 0);
    Pump();
    EXPECT_TRUE(AddedControlMenuItems(MainWindow()).empty());
    EXPECT_TRUE(Main()["Picture1"].Get("Visible").AsBool());
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 1");
}

TEST_F(StickPadTest, AStoredControlMenuInterfaceComesBackAtStart)
{
    WriteIni("[Settings]\nUserInterface= 3\n");
    Start();
    EXPECT_EQ(AddedControlMenuItems(MainWindow()), (Strings{"-", "Menu Bar", "Tool Bar"}));
    EXPECT_TRUE(MenuBarCaptions().empty());
}

TEST_F(StickPadTest, AStoredInterfaceOutsideTheModesLeavesTheWindowAsBuilt)
{
    WriteIni("[Settings]\nUserInterface= 5\n");
    Start();
    EXPECT_EQ(MenuBarCaptions(), (Strings{"Item", "Edit", "Options", "Help"}));
    // Every button where the load handler left them: one row, places as built.
    for (int16_t i = 0; i < 12; ++i)
        EXPECT_TRUE(Main()("Command3D1", i).Get("Visible").AsBool()) << i;
    EXPECT_EQ(Main()("Command3D1", 8).Get("Left").AsInteger(), 360);
    Close();
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 5");
}

TEST_F(StickPadTest, StayOnTopPinsTheWindowAndSwapsThePicture)
{
    WriteFile("tackin.ico", "not an icon"); // unreadable: the built-in picture stands in
    Start();
    RECT before{};
    GetWindowRect(MainWindow(), &before);
    ClickButton(10);
    EXPECT_TRUE(stickpad::StayOnTopChecked());
    EXPECT_TRUE(headless::IsNativeTopmost(MainWindow()));
    ClickButton(10);
    EXPECT_FALSE(stickpad::StayOnTopChecked());
    EXPECT_FALSE(headless::IsNativeTopmost(MainWindow()));
    RECT after{};
    GetWindowRect(MainWindow(), &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.bottom, after.bottom);
    EXPECT_EQ(m_reported.size(), 0u);
}

// A program folder where nothing can be written (here a path through a
// plain file): restoring the interface at start writes UserInterface once,
// so its failure is told once, and the interface still applies.
TEST_F(StickPadTest, AFolderThatCannotBeWrittenShowsTheInterfaceErrorOnce)
{
    WriteFile("plain", "");
    engine::SetAppPath(PathOf("plain"));
    Start();
    size_t errors = 0;
    for (const ShownBox& box : boxes)
        errors += box.text == "Error updating INI file!";
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(Main()["Picture1"].Get("Visible").AsBool());
    boxes.clear();
    Close();
    EXPECT_FALSE(boxes.empty());
}
