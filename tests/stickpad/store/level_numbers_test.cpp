// Which level numbers are in use, and the number a new level gets.

#include "store_folder_fixture.h"

#include <sys/stat.h>

using namespace stickpad::store;

namespace {

class LevelNumbersTest : public storetest::StoreFolderTest {};

} // namespace

TEST_F(LevelNumbersTest, HighestInUseCountsFilesKeysAndChildLists)
{
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string ini;
        int32_t highest;
    };
    // A name counts when it is all digits and in range: "0021" is 21, while "7abc" and 40000 are
    // passed over. For index keys the number in the key's name counts, and for Children the listed
    // values too: "Children2= 0 31 -5 99999" gives 31.
    const Case cases[] = {
        {"nothing", {}, "", 0},
        {"note files by digits", {"3", "17", "0021", "7abc", "40000", "0", ".5.~abc123", "stickpad.ini"}, "", 21},
        {"index key names", {"1"},
         "[Index]\nItemLenList20= 3\nChildren12= 0\nitemlenlistX= 1\nItemLenList99999= 1\n", 20},
        {"key names without regard to case", {}, "[index]\r\nCHILDREN30=\r\n", 30},
        {"child lists", {"2"}, "[Index]\nChildren2= 0 31 -5 99999 4000000000\n", 31},
        {"other sections and comments do not count", {"2"},
         "[Settings]\nChildren50= 60\nNextFileNumber= 70\n[Index]\n;Children80= 90\nChildren2= 3\n", 3},
        {"a byte-order mark before the section", {}, "\xEF\xBB\xBF[Index]\nChildren1= 45\n", 45},
        {"a second Index section counts too", {},
         "[Index]\nChildren1= 2\n[Other]\n[ Index ]\nChildren1= 40\n", 40},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, so no file of an earlier case can raise the result.
        std::filesystem::remove_all(Folder().directory);
        std::filesystem::create_directory(Folder().directory);
        for (const std::string& name : c.files)
            Put(name, "x");
        // An empty text writes no file at all, so those cases run without a settings file.
        if (!c.ini.empty())
            Put("stickpad.ini", c.ini);
        EXPECT_EQ(HighestLevelInUse(Folder()), c.highest) << c.what;
    }
}

TEST_F(LevelNumbersTest, ANewLevelIsAboveEveryLevelInUse)
{
    // Level 9 has no file and appears only as a child of 4, yet it sets the floor: the result is
    // the larger of the counter and 9 + 1, or nothing above 32767.
    Put("4", "x");
    PutIndex("Children4= 0 9 0\n");
    struct Case {
        int64_t counter;
        std::optional<int32_t> number;
    };
    const Case cases[] = {
        {0, 10},       // a NextFileNumber that held no number
        {-3, 10},
        {2, 10},       // a counter left behind by the files in use
        {9, 10},
        {10, 10},
        {25, 25},      // numbers are never reused, so gaps are fine
        {32767, 32767},
        {32768, std::nullopt},
        {4000000000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewLevelNumber(Folder(), c.counter), c.number) << c.counter;
}

TEST_F(LevelNumbersTest, NoNewLevelPast32767)
{
    Put("32766", "x");
    EXPECT_EQ(NewLevelNumber(Folder(), 0), 32767);
    // With the top number taken there is nothing above it, even when the counter itself says
    // 32767.
    Put("32767", "x");
    EXPECT_EQ(HighestLevelInUse(Folder()), 32767);
    EXPECT_EQ(NewLevelNumber(Folder(), 0), std::nullopt);
    EXPECT_EQ(NewLevelNumber(Folder(), 32767), std::nullopt);
}

TEST_F(LevelNumbersTest, AnUnreadableSettingsFileLeavesNoNumberFree)
{
    Put("2", "x");
    // A directory in place of the settings file makes reading it fail. The highest number is then
    // reported as in use, so no level is given a number that the unread index might already hold.
    ASSERT_EQ(::mkdir(Folder().IniPath().c_str(), 0700), 0);
    EXPECT_EQ(HighestLevelInUse(Folder()), HighestLevelNumber);
    EXPECT_EQ(NewLevelNumber(Folder(), 3), std::nullopt);
}
