// Splitting a note file's bytes into items by the index lists: every byte on
// disk ends up in some item, whatever the lists say.

#include "store/note_store.h"

#include <gtest/gtest.h>

using namespace stickpad::store;

namespace {

// One row of the table: the lists are in their settings-file text form and go through
// ParseNumberList first, and `what` only labels a failure.
struct SplitCase {
    const char* what;
    std::string bytes;
    const char* lengths;
    const char* children;
    std::vector<Item> items;
};

} // namespace

namespace stickpad::store {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// Item; in the unnamed one above, failures would not use it.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << "{\"" << item.text << "\", " << item.child << "}";
}
} // namespace stickpad::store

TEST(SplitLevelTest, SplitsByLengthsAndKeepsEveryByte)
{
    // Lengths 3 and 4 on the 11 bytes of "abcx\r\nyTAIL" leave 4 bytes, which become a third item;
    // the child list has only two numbers, so it gets 0. Once the bytes run out, a length above 0
    // adds no item but a length of 0 still does: "abc" gives one item with " 3 4" and three with "
    // 3 0 0". Child 4294967301 would wrap to 5 in 32 bits, so the row expects the largest int32_t
    // instead.
    const SplitCase cases[] = {
        {"three items", "abcx\r\ny", " 3 4 0", " 0 7 0", {{"abc", 0}, {"x\r\ny", 7}, {"", 0}}},
        {"file longer than its lengths", "abcx\r\nyTAIL", " 3 4", " 2 3", {{"abc", 2}, {"x\r\ny", 3}, {"TAIL", 0}}},
        {"extra bytes take the next child number", "abcdef", " 3", " 2 9", {{"abc", 2}, {"def", 9}}},
        {"file ends inside an item", "abcx\r", " 3 4 0", " 5 6 7", {{"abc", 5}, {"x\r", 6}}},
        {"file ends where an item starts", "abc", " 3 4", " 5 6", {{"abc", 5}}},
        {"zero-length items at the end of the file", "abc", " 3 0 0", "", {{"abc", 0}, {"", 0}, {"", 0}}},
        {"two blanks give an empty item", "abcd", " 3  1", "", {{"abc", 0}, {"", 0}, {"d", 0}}},
        {"letters read as their leading digits", "abcdef", " 2ab xyz 4", "", {{"ab", 0}, {"", 0}, {"cdef", 0}}},
        {"negative length counts as 0", "abc", " -3 3", "", {{"", 0}, {"abc", 0}}},
        {"4000000000 takes the rest", "abc", " 1 4000000000 2", "", {{"a", 0}, {"bc", 0}}},
        {"10^11 takes the rest", "abc", " 100000000000", "", {{"abc", 0}}},
        {"no lengths: one item", "whole text", "", " 4", {{"whole text", 4}}},
        {"no bytes, no lengths", "", "", " 4", {}},
        {"children longer than items are dropped", "ab", " 1 1", " 1 2 3 4", {{"a", 1}, {"b", 2}}},
        {"children shorter than items give 0", "ab", " 1 1", " 9", {{"a", 9}, {"b", 0}}},
        {"child numbers saturate, never wrap", "ab", " 1 1", " 4294967301 -4294967301",
         {{"a", 2147483647}, {"b", -2147483647 - 1}}},
    };
    for (const SplitCase& c : cases) {
        std::vector<Item> items = SplitLevel(c.bytes, ParseNumberList(c.lengths), ParseNumberList(c.children));
        EXPECT_EQ(items, c.items) << c.what;
        // Checked apart from the expected items, so a row whose own expectation lost a byte would
        // fail too.
        std::string joined;
        for (const Item& item : items)
            joined += item.text;
        EXPECT_EQ(joined, c.bytes) << c.what << ": every byte in some item, in order";
    }
}

// The texts are joined without separators and their lengths vary from 6 bytes ("item 0") to 8
// ("item 999"), so one length misread early would shift the last item, which is checked.
TEST(SplitLevelTest, AThousandItemsFromLongLists)
{
    std::string bytes;
    std::vector<int64_t> lengths, children;
    for (int i = 0; i < 1000; ++i) {
        std::string text = "item " + std::to_string(i);
        bytes += text;
        lengths.push_back(int64_t(text.size()));
        children.push_back(i + 2);
    }
    std::vector<Item> items = SplitLevel(bytes, ParseNumberList(FormatNumberList(lengths)),
                                         ParseNumberList(FormatNumberList(children)));
    ASSERT_EQ(items.size(), 1000u);
    EXPECT_EQ(items[999].text, "item 999");
    EXPECT_EQ(items[999].child, 1001);
}
