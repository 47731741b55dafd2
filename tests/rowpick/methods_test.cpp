// The add-item and remove-item methods through the engine.

#include "rowpick_fixture.h"

#include "platform/listbox_testing.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(RowPickTest, AddItemAppendsOrInsertsAtItsIndex)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    list.AddItem("first", 0);
    // Each index counts the list as the earlier calls left it: after "first" the list is first, a,
    // b, so index 2 puts "middle" between a and b.
    list.AddItem("middle", 2);
    list.AddItem("end", 4); // index equal to ListCount appends
    EXPECT_EQ(Items(list), (Texts{"first", "a", "middle", "b", "end"}));

    // With five items the accepted indices run from 0 to 5, so 6 is the first one refused. An
    // explicit -1 is an error too, not another way to ask for appending.
    for (int32_t index : {6, -1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ErrorOf([&] { list.AddItem("x", index); }), 5);
    }
    EXPECT_EQ(list.Get("ListCount").AsInteger(), 5);
}

// Without an index a sorted list puts the item in its place; an explicit
// index is honoured even there.
TEST_F(RowPickTest, AddItemOnASortedList)
{
    engine::ControlRef list = MakeList(0, -1);
    // The mixed case matters: ordered by character code the capital F would come first, so "Fig"
    // in the middle shows a comparison that ignores case.
    for (const char* item : {"pear", "apple", "Fig"})
        list.AddItem(item);
    EXPECT_EQ(Items(list), (Texts{"apple", "Fig", "pear"}));
    // "zebra" sorts after the other items, so only an honoured index can put it first.
    list.AddItem("zebra", 0);
    EXPECT_EQ(Items(list), (Texts{"zebra", "apple", "Fig", "pear"}));
}

TEST_F(RowPickTest, AddItemKeepsTextsWhole)
{
    engine::ControlRef list = MakeList();
    const std::string multiLine = "line one\r\nline two\twith a tab";
    const std::string long_(5000, 'x');
    list.AddItem(multiLine);
    list.AddItem(long_);
    list.AddItem("");
    EXPECT_EQ(Items(list), (Texts{multiLine, long_, ""}));
}

TEST_F(RowPickTest, AddItemWithoutRoomFailsWith7)
{
    engine::ControlRef list = MakeList(0, 0, {"a"});
    ListBoxFailNextInsertion();
    EXPECT_EQ(ErrorOf([&] { list.AddItem("b"); }), 7);
    // Armed again because the first failure was used up by the append; this one covers insertion
    // at an index.
    ListBoxFailNextInsertion();
    EXPECT_EQ(ErrorOf([&] { list.AddItem("b", 0); }), 7);
    EXPECT_EQ(Items(list), (Texts{"a"}));
}

TEST_F(RowPickTest, RemoveItemRemovesOnlyItemsThatExist)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    for (int32_t index : {-1, 3, 70000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ErrorOf([&] { list.RemoveItem(index); }), 5);
    }
    EXPECT_EQ(Items(list), (Texts{"a", "b", "c"}));
    list.RemoveItem(1);
    EXPECT_EQ(Items(list), (Texts{"a", "c"}));
    // Removing "b" moved "c" down to index 1, so the same index now removes another item.
    list.RemoveItem(1);
    list.RemoveItem(0);
    EXPECT_TRUE(list.Get("Empty").AsBool());
    EXPECT_EQ(ErrorOf([&] { list.RemoveItem(0); }), 5);
}

} // namespace
