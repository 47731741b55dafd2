// Level names that may become paths, and the index's number lists.

#include "store/note_store.h"

#include <gtest/gtest.h>

#include <limits>

using namespace stickpad::store;

// Blanks and tabs before the digits are skipped, but one after them refuses the name, and so does
// a sign. The result is the number written afresh without leading zeros, so " 7" and "007" both
// name file "7".
TEST(LevelFileNameTest, OnlyPlainDigitsOfALevelNumberNameAFile)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"7", "7"},
        {" 7", "7"},          // number text as the program writes it
        {"  \t12", "12"},
        {"007", "7"},         // one file per level, whatever the spelling
        {"32767", "32767"},
        {"32768", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"7abc", std::nullopt},
        {"7 ", std::nullopt},
        {"../../etc/passwd", std::nullopt},
        {"7/../8", std::nullopt},
        {"/7", std::nullopt},
        {"1e3", std::nullopt},
        {std::string_view("7\0", 2).data(), "7"}, // a C string stops at the NUL
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelFileName(c.name), c.file) << '"' << c.name << '"';
    // Given as a view with its length, the name keeps its NUL and the text behind it, so it must
    // be refused whole, not cut to "7" as the C string in the table is.
    EXPECT_EQ(LevelFileName(std::string_view("7\0/x", 4)), std::nullopt);
}

TEST(LevelFileNameTest, LevelNumbersAreOneTo32767)
{
    EXPECT_FALSE(IsLevelNumber(0));
    EXPECT_TRUE(IsLevelNumber(1));
    EXPECT_TRUE(IsLevelNumber(32767));
    EXPECT_FALSE(IsLevelNumber(32768));
    EXPECT_FALSE(IsLevelNumber(-1));
    EXPECT_FALSE(IsLevelNumber(int64_t(1) << 32 | 5)); // would be 5 if cut to 32 bits
}

// A folder given with a trailing slash, or the root itself, must not yield a double slash.
TEST(StoreFolderTest, PathsJoinWithOneSlash)
{
    EXPECT_EQ((StoreFolder{"/notes"}).IniPath(), "/notes/stickpad.ini");
    EXPECT_EQ((StoreFolder{"/notes/"}).FilePath("7"), "/notes/7");
    EXPECT_EQ((StoreFolder{"/"}).IniPath(), "/stickpad.ini");
}

TEST(NumberListTest, ReadsEachTextUpToTheNextBlank)
{
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* list;
        std::vector<int64_t> numbers;
    };
    // Blanks at either end add no entries, unlike the double blank inside " 3  4". A text counts
    // up to its first character that doesn't fit: "3-4" gives 3, while "-" and "--4" have no digit
    // after the first sign and give 0. Values past the 64-bit range stop at Max or Min.
    const Case cases[] = {
        {" 5 12 4", {5, 12, 4}},
        {"5 12 4   ", {5, 12, 4}},
        {"", {}},
        {"    ", {}},
        {" 3  4", {3, 0, 4}},          // two blanks hold an empty text
        {" abc 12ab 7", {0, 12, 7}},
        {" -3 - --4 3-4", {-3, 0, 0, 3}},
        {" 4000000000", {4000000000}},
        {" 100000000000", {100000000000}},
        {" 9223372036854775807", {Max}},
        {" 9223372036854775808", {Max}},
        {" 99999999999999999999999999", {Max}},
        {" -9223372036854775808", {Min}},
        {" -99999999999999999999999999", {Min}},
        {"\t 1 2\t", {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberList(c.list), c.numbers) << '"' << c.list << '"';
}

TEST(NumberListTest, FormatsInTheSettingsFileNumberForm)
{
    // Each number brings its own blank in front, so a non-empty list starts with one and an empty
    // list is an empty text.
    EXPECT_EQ(FormatNumberList({5, 12, 4}), " 5 12 4");
    EXPECT_EQ(FormatNumberList({}), "");
    // A negative number keeps its own place in the list.
    EXPECT_EQ(FormatNumberList({0, -3, 7}), " 0 -3 7");
    // 4000000000 needs more than 31 bits, so a cut to int anywhere on the round trip would show.
    const std::vector<int64_t> numbers = {0, -3, 4000000000, 32767, 1};
    EXPECT_EQ(ParseNumberList(FormatNumberList(numbers)), numbers);
}
