// RowPick's properties read and written through the engine, as the program
// reaches them: index checks, the selection styles, the texts, the search,
// and the failures the control answers.

#include "rowpick_fixture.h"

#include "platform/kernel.h"
#include "platform/listbox_testing.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(RowPickTest, EmptyListReadsNoItems)
{
    engine::ControlRef list = MakeList();
    EXPECT_EQ(list.Get("ListCount").AsInteger(), 0);
    EXPECT_TRUE(list.Get("Empty").AsBool());
    EXPECT_EQ(list.Get("Text").AsString(), "");
    EXPECT_EQ(list.Get("ListIndex").AsInteger(), -1);
    EXPECT_EQ(list.Get("hWnd").AsInteger(), list.Window());
    list.AddItem("one");
    EXPECT_FALSE(list.Get("Empty").AsBool());
}

// Every array property checks its element index against ListCount (SelList
// against SelCount), for reads and writes alike.
TEST_F(RowPickTest, ArrayIndicesOutsideTheListFailWith381)
{
    engine::ControlRef single = MakeList(0, 0, {"a", "b", "c"});
    engine::ControlRef multiple = MakeList(2, 0, {"a", "b", "c"});
    multiple.Set("Selected", 0, true);
    multiple.Set("Selected", 2, true);

    for (int32_t index : {-1, 3, 1000, -70000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ErrorOf([&] { single.Get("List", index); }), 381);
        EXPECT_EQ(ErrorOf([&] { single.Set("List", index, "x"); }), 381);
        EXPECT_EQ(ErrorOf([&] { single.Get("Selected", index); }), 381);
        EXPECT_EQ(ErrorOf([&] { single.Set("Selected", index, true); }), 381);
        EXPECT_EQ(ErrorOf([&] { multiple.Set("Selected", index, true); }), 381);
        EXPECT_EQ(ErrorOf([&] { single.Get("ItemData", index); }), 381);
        EXPECT_EQ(ErrorOf([&] { single.Set("ItemData", index, 9); }), 381);
    }
    for (int32_t index : {-1, 2, 3})
        EXPECT_EQ(ErrorOf([&] { multiple.Get("SelList", index); }), 381) << index;
    EXPECT_EQ(Items(single), (Texts{"a", "b", "c"}));
    EXPECT_EQ(multiple.Get("SelCount").AsInteger(), 2);
}

// The range check comes first (381), then the style check (30000).
TEST_F(RowPickTest, ListIndexWritesCheckRangeThenStyle)
{
    struct Case {
        int style;
        int value;
        int error;
    };
    const Case cases[] = {
        {0, -1, 0},   {0, 0, 0},    {0, 2, 0},    {0, 3, 381},   {0, -2, 381}, {1, 0, 30000}, {2, 0, 30000},
        {1, -1, 30000}, {1, 99, 381}, {2, 99, 381}, {2, -2, 381},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Style " + std::to_string(c.style) + ", ListIndex = " + std::to_string(c.value));
        engine::ControlRef list = MakeList(c.style, 0, {"a", "b", "c"});
        engine::RuntimeError error = RaisedBy([&] { list.Set("ListIndex", c.value); });
        EXPECT_EQ(error.Number(), c.error);
        if (c.error == 30000) {
            EXPECT_EQ(error.Text(), "Property is only valid for single selection listboxes.");
        }
        if (c.error == 0) {
            EXPECT_EQ(list.Get("ListIndex").AsInteger(), c.value);
        }
        m_engine->DestroyControl(list.Handle());
    }
}

TEST_F(RowPickTest, ListIndexMinusOneClearsTheSelection)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    list.Set("ListIndex", 1);
    EXPECT_TRUE(list.Get("Selected", 1).AsBool());
    list.Set("ListIndex", -1);
    EXPECT_EQ(list.Get("ListIndex").AsInteger(), -1);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(list.Get("Selected", i).AsBool()) << i;
}

TEST_F(RowPickTest, SelCountAndSelListFollowTheSelectionStyle)
{
    engine::ControlRef single = MakeList(0, 0, {"a", "b", "c"});
    single.Set("ListIndex", 1);
    EXPECT_EQ(single.Get("SelCount").AsInteger(), -1);
    for (int32_t index : {-1, 0, 1})
        EXPECT_EQ(ErrorOf([&] { single.Get("SelList", index); }), 381) << index;

    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        engine::ControlRef list = MakeList(style, 0, {"a", "b", "c", "d"});
        EXPECT_EQ(list.Get("SelCount").AsInteger(), 0);
        list.Set("Selected", 3, true);
        list.Set("Selected", 1, true);
        EXPECT_EQ(list.Get("SelCount").AsInteger(), 2);
        EXPECT_EQ(list.Get("SelList", 0).AsInteger(), 1);
        EXPECT_EQ(list.Get("SelList", 1).AsInteger(), 3);
        list.Set("Selected", 1, false);
        EXPECT_EQ(list.Get("SelCount").AsInteger(), 1);
        EXPECT_EQ(list.Get("SelList", 0).AsInteger(), 3);
        EXPECT_FALSE(list.Get("Selected", 1).AsBool());
    }
}

// On a single-selection list Selected(i) makes item i current whatever the
// value; on the others it sets and clears the item on its own.
TEST_F(RowPickTest, SelectedOnSingleAndMultipleLists)
{
    engine::ControlRef single = MakeList(0, 0, {"a", "b", "c"});
    single.Set("Selected", 1, false);
    EXPECT_EQ(single.Get("ListIndex").AsInteger(), 1);
    EXPECT_TRUE(single.Get("Selected", 1).AsBool());
    single.Set("Selected", 2, true);
    EXPECT_EQ(single.Get("ListIndex").AsInteger(), 2);
    EXPECT_FALSE(single.Get("Selected", 1).AsBool());

    engine::ControlRef multiple = MakeList(2, 0, {"a", "b", "c"});
    multiple.Set("Selected", 0, true);
    multiple.Set("Selected", 2, true);
    EXPECT_TRUE(multiple.Get("Selected", 0).AsBool());
    EXPECT_FALSE(multiple.Get("Selected", 1).AsBool());
    EXPECT_TRUE(multiple.Get("Selected", 2).AsBool());
    multiple.Set("Selected", 0, false);
    EXPECT_FALSE(multiple.Get("Selected", 0).AsBool());
    EXPECT_TRUE(multiple.Get("Selected", 2).AsBool());
}

TEST_F(RowPickTest, TextReadsAndWritesTheCurrentItem)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    EXPECT_EQ(ErrorOf([&] { list.Set("Text", "x"); }), 5);
    EXPECT_EQ(Items(list), (Texts{"a", "b", "c"}));

    list.Set("ItemData", 2, 0x12345678);
    list.Set("ListIndex", 2);
    EXPECT_EQ(list.Get("Text").AsString(), "c");
    list.Set("Text", "new text");
    EXPECT_EQ(Items(list), (Texts{"a", "b", "new text"}));
    EXPECT_EQ(list.Get("ItemData", 2).AsInteger(), 0x12345678);
    EXPECT_FALSE(list.Get("Selected", 2).AsBool());
    EXPECT_EQ(list.Get("ListIndex").AsInteger(), -1);
}

// A written item keeps its place, also in a sorted list, and its ItemData.
TEST_F(RowPickTest, ListWriteReplacesInPlaceKeepingItemData)
{
    engine::ControlRef list = MakeList(0, -1, {"b", "d", "f"});
    list.Set("ItemData", 0, -5);
    list.Set("ItemData", 1, 77);
    list.Set("List", 1, "zzz");
    EXPECT_EQ(Items(list), (Texts{"b", "zzz", "f"}));
    EXPECT_EQ(list.Get("ItemData", 0).AsInteger(), -5);
    EXPECT_EQ(list.Get("ItemData", 1).AsInteger(), 77);
}

TEST_F(RowPickTest, ItemDataHoldsAny32BitValue)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    EXPECT_EQ(list.Get("ItemData", 0).AsInteger(), 0);
    for (int64_t value : {int64_t(-1), int64_t(INT32_MIN), int64_t(INT32_MAX), int64_t(65536)}) {
        list.Set("ItemData", 1, value);
        EXPECT_EQ(list.Get("ItemData", 1).AsInteger(), value);
    }
}

TEST_F(RowPickTest, EmptyClearsTheListWhateverItsValue)
{
    for (bool value : {true, false}) {
        SCOPED_TRACE(value);
        engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
        list.Set("Empty", value);
        EXPECT_EQ(list.Get("ListCount").AsInteger(), 0);
        EXPECT_TRUE(list.Get("Empty").AsBool());
        m_engine->DestroyControl(list.Handle());
    }
}

TEST_F(RowPickTest, StyleOutsideZeroToTwoIsRefusedAndKept)
{
    engine::ControlRef list = MakeList(1, 0, {"a"});
    HWND window = list.Window();
    for (int value : {3, -1, 32767}) {
        EXPECT_EQ(ErrorOf([&] { list.Set("Style", value); }), 380) << value;
        EXPECT_EQ(list.Get("Style").AsInteger(), 1);
    }
    EXPECT_EQ(list.Window(), window) << "a refused Style must not recreate the window";
    EXPECT_EQ(Items(list), (Texts{"a"}));
}

// Style and Sorted are fixed when the window is made: writing them makes the
// host recreate the window, and the control does not carry the items over.
TEST_F(RowPickTest, StyleAndSortedWritesRecreateTheWindowWithoutItems)
{
    engine::ControlRef list = MakeList(0, 0, {"c", "a", "b"});
    list.Set("Style", 2);
    EXPECT_EQ(list.Get("Style").AsInteger(), 2);
    EXPECT_EQ(list.Get("ListCount").AsInteger(), 0) << "items are not carried across a recreation";
    EXPECT_EQ(GetWindowLong(list.Window(), GWL_STYLE) & LBS_MULTIPLESEL, LBS_MULTIPLESEL);
    EXPECT_EQ(list.Get("SelCount").AsInteger(), 0);

    list.AddItem("c");
    list.Set("Sorted", 5);
    EXPECT_EQ(m_engine->SavedProperties(list.Handle()),
              (std::vector<std::pair<std::string, engine::Value>>{{"Style", 2}, {"Sorted", 5}}));
    EXPECT_EQ(list.Get("ListCount").AsInteger(), 0);
    LONG style = GetWindowLong(list.Window(), GWL_STYLE);
    EXPECT_EQ(style & (LBS_SORT | LBS_MULTIPLESEL), LBS_SORT | LBS_MULTIPLESEL);
    for (const char* item : {"pear", "Apple", "fig"})
        list.AddItem(item);
    EXPECT_EQ(Items(list), (Texts{"Apple", "fig", "pear"}));

    list.Set("Sorted", 0);
    EXPECT_EQ(GetWindowLong(list.Window(), GWL_STYLE) & LBS_SORT, 0);
}

TEST_F(RowPickTest, TopIndexBeyondTheEndRaisesNothing)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    EXPECT_EQ(ErrorOf([&] { list.Set("TopIndex", 50); }), 0);
    EXPECT_EQ(ErrorOf([&] { list.Set("TopIndex", -4); }), 0);
    EXPECT_EQ(list.Get("TopIndex").AsInteger(), 0);
}

TEST_F(RowPickTest, TopIndexScrollsALongList)
{
    engine::ControlRef list = MakeList();
    for (int i = 0; i < 40; ++i)
        list.AddItem("item " + std::to_string(i));
    list.Set("TopIndex", 10);
    EXPECT_EQ(list.Get("TopIndex").AsInteger(), 10);
}

// FindString finds the first item that begins with the text, without regard
// to case, and then reads as that item's whole text.
TEST_F(RowPickTest, FindStringSearchesByPrefix)
{
    engine::ControlRef list = MakeList(0, 0, {"cherry", "Abacus", "about"});
    EXPECT_EQ(list.Get("FindIndex").AsInteger(), 0);
    EXPECT_EQ(list.Get("FindString").AsString(), "");

    struct Case {
        const char* search;
        int index;
        const char* found;
    };
    const Case cases[] = {{"ab", 1, "Abacus"}, {"zz", -1, ""}, {"ABO", 2, "about"}, {"", 0, "cherry"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        list.Set("FindString", c.search);
        EXPECT_EQ(list.Get("FindIndex").AsInteger(), c.index);
        EXPECT_EQ(list.Get("FindString").AsString(), c.found);
    }
    EXPECT_EQ(ErrorOf([&] { list.Set("FindIndex", 2); }), 382) << "FindIndex is read-only at run time";
}

// Each search releases the string of the one before, and the host releases
// the last one when the instance ends.
TEST_F(RowPickTest, FindStringKeepsOneHostString)
{
    engine::ControlRef list = MakeList(0, 0, {"cherry", "Abacus", "about"});
    size_t before = m_engine->LiveStringCount();
    list.Set("FindString", "ab");
    size_t afterOne = m_engine->LiveStringCount();
    EXPECT_EQ(afterOne, before + 1);
    for (const char* search : {"c", "zz", "a", "about"})
        list.Set("FindString", search);
    EXPECT_EQ(m_engine->LiveStringCount(), afterOne);
    m_engine->DestroyControl(list.Handle());
    EXPECT_EQ(m_engine->LiveStringCount(), before);
}

TEST_F(RowPickTest, ReadStringsBelongToTheCaller)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    list.Set("ListIndex", 0);
    size_t before = m_engine->LiveStringCount();
    for (int i = 0; i < 5; ++i) {
        list.Get("List", 1);
        list.Get("Text");
    }
    EXPECT_EQ(m_engine->LiveStringCount(), before);
}

// The text of List and the indices of SelList go through a global block that
// lives only for the read.
TEST_F(RowPickTest, ReadsFailWith7WhenNoGlobalBlockCanBeHad)
{
    engine::ControlRef list = MakeList(2, 0, {"a", "b", "c"});
    list.Set("Selected", 1, true);
    DWORD blocks = GlobalBlockCount();

    GlobalFailNextAllocations(1);
    EXPECT_EQ(ErrorOf([&] { list.Get("List", 0); }), 7);
    GlobalFailNextAllocations(1);
    EXPECT_EQ(ErrorOf([&] { list.Get("SelList", 0); }), 7);
    GlobalFailNextAllocations(0);

    EXPECT_EQ(list.Get("List", 0).AsString(), "a");
    EXPECT_EQ(list.Get("SelList", 0).AsInteger(), 1);
    EXPECT_EQ(GlobalBlockCount(), blocks) << "a read left a block behind";
}

// Text reads List underneath; a List read that fails is not passed off as an
// empty text.
TEST_F(RowPickTest, TextReadReportsAFailedListRead)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    list.Set("ListIndex", 1);
    GlobalFailNextAllocations(1);
    EXPECT_EQ(ErrorOf([&] { list.Get("Text"); }), 7);
    GlobalFailNextAllocations(0);
    EXPECT_EQ(list.Get("Text").AsString(), "b");
}

// When the list has no room for the new text of a List write, the old text
// goes back at its place with its ItemData; the write fails with 7.
TEST_F(RowPickTest, ListWriteWithoutRoomKeepsTheOldItem)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    list.Set("ItemData", 1, 4242);
    ListBoxFailNextInsertion();
    EXPECT_EQ(ErrorOf([&] { list.Set("List", 1, "new"); }), 7);
    EXPECT_EQ(Items(list), (Texts{"a", "b", "c"}));
    EXPECT_EQ(list.Get("ItemData", 1).AsInteger(), 4242);

    list.Set("ListIndex", 2);
    ListBoxFailNextInsertion();
    EXPECT_EQ(ErrorOf([&] { list.Set("Text", "new"); }), 7);
    EXPECT_EQ(Items(list), (Texts{"a", "b", "c"}));
}

// Keeping the old text takes a block of its own; without one the write fails
// before the item is touched.
TEST_F(RowPickTest, ListWriteWithoutGlobalMemoryLeavesTheItem)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    DWORD blocks = GlobalBlockCount();
    GlobalFailNextAllocations(1);
    EXPECT_EQ(ErrorOf([&] { list.Set("List", 0, "new"); }), 7);
    GlobalFailNextAllocations(0);
    EXPECT_EQ(Items(list), (Texts{"a", "b"}));
    list.Set("List", 0, "new");
    EXPECT_EQ(Items(list), (Texts{"new", "b"}));
    EXPECT_EQ(GlobalBlockCount(), blocks);
}

} // namespace
