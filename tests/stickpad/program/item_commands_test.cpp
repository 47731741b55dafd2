// The Item commands: insert, delete with the level below, up and down with
// the back item's rules, and the Item menu's states.

#include "stickpad_fixture.h"

#include "stick_pad.h"

using Strings = std::vector<std::string>;
using Numbers = std::vector<int64_t>;

class ItemCommandsTest : public StickPadTest {
protected:
    // Level 1 holds a, b, c; b leads to level 2 (back item, "child"), whose
    // "child" leads to level 3.
    void StartWithTree()
    {
        // Each length cuts one item out of the level's file, in order: 4 and 5 split "<..<child"
        // into "<..<" and "child". The back items point upwards, level 2 to 1 and level 3 to 2.
        WriteIni("[Settings]\nNextFileNumber= 4\n[Index]\n"
                 "ItemLenList1= 1 1 1\nChildren1= 0 2 0\n"
                 "ItemLenList2= 4 5\nChildren2= 1 3\n"
                 "ItemLenList3= 4\nChildren3= 2\n");
        WriteFile("1", "abc");
        WriteFile("2", "<..<child");
        WriteFile("3", "<..<");
        Start();
    }
};

TEST_F(ItemCommandsTest, MovingAnItemKeepsItsLevel)
{
    StartWithTree();
    Select(1);
    stickpad::ItemDown();
    EXPECT_EQ(Items(), (Strings{"a", "c", "b"}));
    // The link 2 travels with b from place 1 to place 2; had only the text moved, c would now lead
    // to level 2.
    EXPECT_EQ(Children(), (Numbers{0, 0, 2}));
    EXPECT_EQ(Selected(), 2);
    stickpad::ItemDown(); // already last
    EXPECT_EQ(Items(), (Strings{"a", "c", "b"}));
    stickpad::ItemUp();
    stickpad::ItemUp();
    EXPECT_EQ(Items(), (Strings{"b", "a", "c"}));
    EXPECT_EQ(Children(), (Numbers{2, 0, 0}));
    stickpad::ItemUp(); // already first
    EXPECT_EQ(Selected(), 0);
    // Opening b from its new place shows that the moved number still leads to the same level.
    Key(VK_RETURN);
    EXPECT_EQ(ShownLevel(), "2");
    EXPECT_EQ(Items(), (Strings{"<..<", "child"}));
}

TEST_F(ItemCommandsTest, TheBackItemStaysFirst)
{
    StartWithTree();
    Select(1);
    Key(VK_RETURN);
    ASSERT_EQ(ShownLevel(), "2");
    Select(1);
    // The move is refused because the row above is a back item; swapping would push "<..<" off the
    // first place.
    stickpad::ItemUp(); // directly below "<..<"
    EXPECT_EQ(Items(), (Strings{"<..<", "child"}));
    Select(0);
    stickpad::ItemDown();
    stickpad::ItemDelete();
    EXPECT_EQ(Items(), (Strings{"<..<", "child"}));
    EXPECT_FALSE(Editing());
    stickpad::EditItem();
    EXPECT_FALSE(Editing());
    // An item the user renamed "<..<" counts as a back item too.
    Main()["RowPick1"].Set("List", 1, "<..<");
    // Only the text decides what a back item is, so this row is now protected from deletion
    // although it still leads down to level 3.
    Select(1);
    stickpad::ItemDelete();
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(ItemCommandsTest, DeletingAnItemRemovesItsLevelAtOnce)
{
    StartWithTree();
    Select(1);
    stickpad::ItemDelete();
    EXPECT_EQ(Items(), (Strings{"a", "c"}));
    // The selection stays at place 1, where c has moved up into the gap left by b.
    EXPECT_EQ(Selected(), 1);
    // No save has been asked for: the deletion itself must remove the level's file and both of its
    // index keys.
    EXPECT_FALSE(Exists("2"));
    EXPECT_EQ(IniValue("Index", "ItemLenList2"), "");
    EXPECT_EQ(IniValue("Index", "Children2"), "");
    EXPECT_TRUE(Exists("3")); // levels further down stay
    EXPECT_EQ(IniValue("Index", "ItemLenList3"), " 4");
    stickpad::ItemDelete(); // the last of the list: the new last is selected
    EXPECT_EQ(Items(), Strings{"a"});
    EXPECT_EQ(Selected(), 0);
    stickpad::ItemDelete();
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Selected(), -1);
    // With no item left the toolbar drops 2, 11 and 3; the insert test below sees them return.
    EXPECT_EQ(ToolBarOrder(), (std::vector<int>{10, 5, 7, 4}));
    stickpad::ItemDelete(); // nothing selected: nothing happens
    EXPECT_TRUE(Items().empty());
}

TEST_F(ItemCommandsTest, InsertAddsAnEmptyItemAfterTheSelectedOne)
{
    StartWithTree();
    Select(2);
    stickpad::ItemInsert();
    EXPECT_EQ(Items(), (Strings{"a", "b", "c", ""}));
    // The new item's 0 means it has no level yet, and b's link stays at place 1 because the
    // insertion comes after it.
    EXPECT_EQ(Children(), (Numbers{0, 2, 0, 0}));
    EXPECT_EQ(Selected(), 3);
    EXPECT_FALSE(Editing());
}

TEST_F(ItemCommandsTest, InsertIntoAnEmptyTopLevelBringsTheItemButtonsBack)
{
    // With no files written, the program starts on an empty top level, where nothing is selected
    // for the new item to follow.
    Start();
    EXPECT_EQ(ToolBarOrder(), (std::vector<int>{10, 5, 7, 4}));
    ClickButton(5);
    EXPECT_EQ(Items(), Strings{""});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(ToolBarOrder(), (std::vector<int>{10, 5, 2, 11, 3, 7, 4}));
}

TEST_F(ItemCommandsTest, TheItemMenuEnablesItsItemsWhenItOpens)
{
    WriteIni("[Settings]\nUserInterface= 2\n");
    Start();
    // The states are worked out when the menu opens, so the handler is called here and again after
    // the insertion.
    stickpad::ItemMenuOpened();
    for (const char* item : {"mnuItemDelete", "mnuItemedit", "mnuItemup", "mnuItemdown"})
        EXPECT_FALSE(Main().Menu(item).Get("Enabled").AsBool()) << item;
    EXPECT_TRUE(Main().Menu("mnuItemInsert").Get("Enabled").AsBool());
    stickpad::ItemInsert();
    stickpad::ItemMenuOpened();
    // One item is enough to enable up and down, even though it has no neighbour to change places
    // with.
    for (const char* item : {"mnuItemDelete", "mnuItemedit", "mnuItemup", "mnuItemdown", "mnuItemInsert"})
        EXPECT_TRUE(Main().Menu(item).Get("Enabled").AsBool()) << item;
}

TEST_F(ItemCommandsTest, TheListStaysPutWhileTheEditingBoxIsShown)
{
    StartWithTree();
    Select(0);
    stickpad::EditItem();
    ASSERT_TRUE(Editing());
    // All three are refused while the box is open. If one of them shifted the rows, the edited
    // text could end up in another item.
    stickpad::ItemInsert();
    stickpad::ItemDelete();
    stickpad::ItemDown();
    EXPECT_EQ(Items(), (Strings{"a", "b", "c"}));
    // Home puts the caret before the "a", so the typed letter gives "Qa" and not "aQ".
    Key(VK_HOME);
    Type("Q");
    stickpad::EndEditing();
    EXPECT_EQ(Items()[0], "Qa");
}
