// The menu functions as a table: items found by position and by command
// (through sub-menus), their states and texts, the answers for items that do
// not exist, and the requests that are refused without changing anything.

#include "menu_fixture.h"

#include <string>

namespace {

// Each test starts with a fresh MakeBar tree that is attached to no window. Only bar is owned
// here: file, edit and more hang below it and are destroyed with it, so a test that takes one of
// them out of the tree must destroy it itself.
class MenuFunctions : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        bar = MakeBar();
        file = GetSubMenu(bar, 0);
        edit = GetSubMenu(bar, 1);
        more = GetSubMenu(edit, 2);
    }
    void TearDown() override
    {
        // No window owns this bar, so it has to be destroyed here. A test that destroys it earlier
        // sets bar to 0.
        DestroyMenu(bar);
        MenuTest::TearDown();
    }
    std::string Text(HMENU menu, UINT idOrPosition, UINT flags)
    {
        // The result is cut to the returned length, so an answer of 0 gives an empty string even
        // when the buffer was not written and still says "unchanged".
        char buffer[64] = "unchanged";
        int length = GetMenuString(menu, idOrPosition, buffer, sizeof buffer, flags);
        return std::string(buffer, size_t(length));
    }
    HMENU bar = 0, file = 0, edit = 0, more = 0;
};

TEST_F(MenuFunctions, ItemsByPositionAndByCommandThroughSubMenus)
{
    ASSERT_NE(file, 0);
    ASSERT_NE(more, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(edit), 3);
    EXPECT_EQ(GetMenuItemCount(HMENU(0xBEEF)), -1);
    EXPECT_EQ(GetSubMenu(bar, 2), 0);
    EXPECT_EQ(GetSubMenu(file, 0), 0) << "a command leads to no menu";

    struct Case {
        HMENU menu;
        UINT idOrPosition;
        UINT flags;
        UINT state;
        const char* text;
        UINT id;
    };
    // The state of a popup item carries its menu's item count in the high byte: File has four
    // items, so its state is 4 << 8 with MF_POPUP added. Commands are looked up from the bar
    // although they sit in its sub-menus, 212 even two levels down. A popup item has no command id
    // and answers 0xFFFF.
    const Case cases[] = {
        {bar, 0, MF_BYPOSITION, (4 << 8) | MF_POPUP, "&File", 0xFFFF},
        {bar, 1, MF_BYPOSITION, (3 << 8) | MF_POPUP, "&Edit", 0xFFFF},
        {file, 0, MF_BYPOSITION, MF_ENABLED, "&New", 101},
        {file, 2, MF_BYPOSITION, MF_SEPARATOR, "", 0},
        {bar, 102, MF_BYCOMMAND, MF_GRAYED, "&Open", 102},
        {bar, 202, MF_BYCOMMAND, MF_CHECKED, "Cu&t", 202},
        {bar, 212, MF_BYCOMMAND, MF_ENABLED, "Beta", 212},
        {edit, 2, MF_BYPOSITION, (2 << 8) | MF_POPUP, "&More", 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetMenuState(c.menu, c.idOrPosition, c.flags), c.state);
        EXPECT_EQ(Text(c.menu, c.idOrPosition, c.flags), c.text);
        // GetMenuItemID takes positions only, so the id column is not checked for the rows that
        // search by command.
        if (c.flags & MF_BYPOSITION) {
            EXPECT_EQ(GetMenuItemID(c.menu, int(c.idOrPosition)), c.id);
        }
    }

    // What does not exist.
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFF);
    // The bar has the positions 0 and 1, so 2 is the first one past its end.
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), 0xFFFF);
    EXPECT_EQ(GetMenuState(file, 101, MF_BYPOSITION), 0xFFFF) << "101 is no position of four items";
    EXPECT_EQ(GetMenuItemID(file, 4), 0xFFFF);
    EXPECT_EQ(GetMenuItemID(file, -1), 0xFFFF);
    EXPECT_EQ(Text(bar, 999, MF_BYCOMMAND), "");
    // The ampersand counts as a character: "Cu&t" has four.
    EXPECT_EQ(GetMenuString(bar, 202, nullptr, 0, MF_BYCOMMAND), 4) << "without a buffer: the length";
    char small[3];
    // Three bytes hold two characters and the terminating null; the answer counts only the
    // characters.
    EXPECT_EQ(GetMenuString(bar, 202, small, sizeof small, MF_BYCOMMAND), 2);
    EXPECT_STREQ(small, "Cu");
}

TEST_F(MenuFunctions, EnableAndCheckAnswerThePreviousState)
{
    struct Case {
        const char* what;
        // EnableMenuItem and CheckMenuItem have the same signature, so one table can drive both.
        BOOL (*call)(HMENU, UINT, UINT);
        UINT idOrPosition;
        UINT flags;
        BOOL previous;
        UINT stateAfter;
    };
    // The rows run in order on the same menus, and the second relies on the first: item 102 is
    // greyed only until the first row enables it. MF_ENABLED and MF_UNCHECKED are both 0, so an
    // expected 0 means a plain item, while -1 is kept for an item that was not found.
    const Case cases[] = {
        {"enable a greyed item", EnableMenuItem, 102, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, MF_ENABLED},
        {"enable it again", EnableMenuItem, 102, MF_BYCOMMAND | MF_ENABLED, MF_ENABLED, MF_ENABLED},
        {"disable without greying", EnableMenuItem, 101, MF_BYCOMMAND | MF_DISABLED, MF_ENABLED, MF_DISABLED},
        {"grey by position", EnableMenuItem, 3, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {"uncheck", CheckMenuItem, 202, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED, MF_UNCHECKED},
        {"check in a sub-menu", CheckMenuItem, 211, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position 3 is Exit in File, whereas a command can be searched for from the bar.
        HMENU target = c.flags & MF_BYPOSITION ? file : bar;
        EXPECT_EQ(c.call(target, c.idOrPosition, c.flags), c.previous);
        EXPECT_EQ(GetMenuState(target, c.idOrPosition, c.flags), c.stateAfter);
    }
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_BYCOMMAND | MF_CHECKED), -1);
    EXPECT_EQ(EnableMenuItem(file, 9, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(HMENU(0xBEEF), 0, MF_BYPOSITION), -1);
    // Greying a popup item of the bar by position leaves its menu alone.
    EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    // The mask drops the item count in the high byte, here 3 << 8, and leaves only the flags.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & 0xFF, UINT(MF_POPUP | MF_GRAYED));
    EXPECT_EQ(GetMenuItemCount(edit), 3);
}

TEST_F(MenuFunctions, InsertModifyDeleteAndRemove)
{
    // Insert: by position (past the end appends) and before a command found
    // in a sub-menu.
    EXPECT_TRUE(InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, 100, "First"));
    EXPECT_TRUE(InsertMenu(file, 0xFFFF, MF_BYPOSITION | MF_STRING, 104, "Last"));
    // The search starts at the bar, but the new item goes into File, the menu that holds 103.
    EXPECT_TRUE(InsertMenu(bar, 103, MF_BYCOMMAND | MF_STRING, 105, "Before exit"));
    // File began as 101, 102, separator, 103. "First" goes before them, "Last" after them, and 105
    // lands just before 103; the 0 is the separator's id.
    const UINT expected[] = {100, 101, 102, 0, 105, 103, 104};
    ASSERT_EQ(GetMenuItemCount(file), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetMenuItemID(file, i), expected[i]) << i;

    // Modify replaces the item; a popup item turned into a command takes its
    // menu with it, one that keeps its menu does not.
    EXPECT_TRUE(ModifyMenu(bar, 101, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 150, "Renamed"));
    // "First" was inserted at 0, so the item that was 101 now stands at position 1.
    EXPECT_EQ(GetMenuItemID(file, 1), 150u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(Text(file, 1, MF_BYPOSITION), "Renamed");
    // The item is given the same menu it already had, which must survive the change with its three
    // items.
    EXPECT_TRUE(ModifyMenu(bar, 1, MF_BYPOSITION | MF_POPUP, edit, "&Changes"));
    EXPECT_EQ(GetMenuItemCount(edit), 3);
    EXPECT_EQ(Text(bar, 1, MF_BYPOSITION), "&Changes");
    EXPECT_TRUE(ModifyMenu(edit, 2, MF_BYPOSITION | MF_STRING, 220, "No more"));
    EXPECT_EQ(GetMenuItemCount(more), -1) << "the replaced sub-menu is destroyed";

    // Delete destroys a popup item's menu, Remove hands it back.
    HMENU keep = CreatePopupMenu();
    AppendMenu(keep, MF_STRING, 300, "Kept");
    HMENU lose = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, keep, "Keep");
    AppendMenu(bar, MF_POPUP, lose, "Lose");
    // Keep is at position 2 and Lose at 3. Removing Keep moves Lose down to 2, which is why the
    // DeleteMenu call below names the same position.
    EXPECT_TRUE(RemoveMenu(bar, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(keep), 1);
    EXPECT_TRUE(DeleteMenu(bar, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(lose), -1);
    // Item 105 is in File, so File drops from seven items to six while the bar keeps its own. A
    // second delete finds nothing.
    EXPECT_TRUE(DeleteMenu(bar, 105, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 6);
    EXPECT_FALSE(DeleteMenu(bar, 105, MF_BYCOMMAND));
    EXPECT_FALSE(RemoveMenu(bar, 9, MF_BYPOSITION));
    EXPECT_FALSE(ModifyMenu(bar, 999, MF_BYCOMMAND, 1, "x"));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    // After RemoveMenu no menu holds keep, so destroying the bar in TearDown would not reach it.
    DestroyMenu(keep);
}

TEST_F(MenuFunctions, RefusedRequestsChangeNothing)
{
    HMENU orphan = CreatePopupMenu();
    struct Case {
        const char* what;
        BOOL result;
    };
    // The calls are made while this table is being filled, from top to bottom; the loop below only
    // reads their results. All of them have run by the time the counts are checked.
    const Case cases[] = {
        {"no such menu", AppendMenu(HMENU(0xBEEF), MF_STRING, 1, "x")},
        {"a popup item leading nowhere", AppendMenu(file, MF_POPUP, 0xBEEF, "x")},
        {"a menu inside itself", AppendMenu(file, MF_POPUP, file, "x")},
        {"a cycle through a sub-menu", AppendMenu(more, MF_POPUP, bar, "x")},
        {"a picture item", AppendMenu(file, MF_BITMAP, 1, nullptr)},
        {"an owner-drawn item", AppendMenu(file, MF_OWNERDRAW, 1, nullptr)},
        {"insert before a missing command", InsertMenu(bar, 999, MF_BYCOMMAND, 1, "x")},
        {"modify into a cycle", ModifyMenu(more, 0, MF_BYPOSITION | MF_POPUP, edit, "x")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.result) << c.what;
    // Several of the refused calls aimed at File, so an item added by mistake would show in this
    // count.
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemCount(more), 2);
    // The refused ModifyMenu aimed at this item, which must still be Alpha.
    EXPECT_EQ(GetMenuItemID(more, 0), 211u);

    // A null text is an empty caption; a menu may be linked into two menus.
    EXPECT_TRUE(AppendMenu(orphan, MF_STRING, 7, nullptr));
    EXPECT_EQ(Text(orphan, 7, MF_BYCOMMAND), "");
    // From here on more hangs under both Edit and File, so destroying the bar comes upon it twice.
    EXPECT_TRUE(AppendMenu(file, MF_POPUP, more, "Shared"));

    // DestroyMenu takes the sub-menus, once.
    EXPECT_TRUE(DestroyMenu(bar));
    // Keeps TearDown from passing on a handle that is already destroyed.
    bar = 0;
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_EQ(GetMenuItemCount(more), -1);
    // File went with the bar, so its handle no longer names a menu.
    EXPECT_FALSE(DestroyMenu(file));
    EXPECT_TRUE(DestroyMenu(orphan));
}

} // namespace
