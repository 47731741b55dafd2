// Reading a level from its note file and index keys: what a level with and
// without an index shows, index values far beyond 254 characters, and files
// that are there but cannot be read.

#include "store_folder_fixture.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

using namespace stickpad::store;

namespace {

class ReadLevelTest : public storetest::StoreFolderTest {
protected:
    static std::vector<std::string> Texts(const LevelRead& level)
    {
        std::vector<std::string> texts;
        for (const Item& item : level.items)
            texts.push_back(item.text);
        return texts;
    }
    static std::vector<int32_t> Children(const LevelRead& level)
    {
        std::vector<int32_t> children;
        for (const Item& item : level.items)
            children.push_back(item.child);
        return children;
    }
};

} // namespace

TEST_F(ReadLevelTest, ReadsTheItemsAndChildrenOfTheIndex)
{
    ASSERT_TRUE(WriteNoteFile(Path("3"), {"abc", "x\r\ny", ""}).ok);
    EXPECT_EQ(Get("3").size(), 7u);
    PutIndex("ItemLenList3= 3 4 0\nChildren3= 0 5 0\n");
    for (const char* name : {"3", " 3", "003"}) {
        LevelRead level = ReadLevel(Folder(), name);
        EXPECT_TRUE(level.hasIndex) << name;
        EXPECT_TRUE(level.complete) << name << ": " << level.error;
        EXPECT_EQ(Texts(level), (std::vector<std::string>{"abc", "x\r\ny", ""})) << name;
        EXPECT_EQ(Children(level), (std::vector<int32_t>{0, 5, 0})) << name;
    }
}

TEST_F(ReadLevelTest, IndexValuesAreReadWhole)
{
    // 1,000 items: each list runs to thousands of characters.
    std::vector<std::string> texts;
    std::vector<int64_t> lengths, children;
    for (int i = 0; i < 1000; ++i) {
        texts.push_back("note " + std::to_string(i) + (i % 3 ? "\r\nsecond line" : ""));
        lengths.push_back(int64_t(texts.back().size()));
        children.push_back(i % 2 ? 0 : 10000 + i);
    }
    std::vector<std::string_view> views(texts.begin(), texts.end());
    ASSERT_TRUE(WriteNoteFile(Path("12"), views).ok);
    const std::string lengthList = FormatNumberList(lengths);
    ASSERT_GT(lengthList.size(), 2000u);
    PutIndex("ItemLenList12=" + lengthList + "\r\nChildren12=" + FormatNumberList(children) + "\r\n");

    // The profile reader trims the value's blanks.
    EXPECT_EQ(ReadIndexValue(Folder().IniPath(), "ItemLenList12"), lengthList.substr(1));
    LevelRead level = ReadLevel(Folder(), "12");
    EXPECT_TRUE(level.complete);
    EXPECT_EQ(Texts(level), texts);
    ASSERT_EQ(level.items.size(), 1000u);
    EXPECT_EQ(level.items[998].child, 10998);
    EXPECT_EQ(level.items[999].child, 0);
}

TEST_F(ReadLevelTest, ReadIndexValueOfAMissingKeyOrFileIsEmpty)
{
    EXPECT_EQ(ReadIndexValue(Folder().IniPath(), "ItemLenList1"), "");
    PutIndex("ItemLenList2= 3\n");
    EXPECT_EQ(ReadIndexValue(Folder().IniPath(), "ItemLenList1"), "");
    EXPECT_EQ(ReadIndexValue(Folder().IniPath(), "itemlenlist2"), "3");
}

TEST_F(ReadLevelTest, ANoteFileWithoutIndexShowsItsTextAsOneItem)
{
    // So that the first save writes the text back instead of an empty file.
    Put("1", "notes written\r\nby hand");
    Put("stickpad.ini", "[Settings]\nTopFile=1\n");
    LevelRead top = ReadLevel(Folder(), "1");
    EXPECT_FALSE(top.hasIndex);
    EXPECT_TRUE(top.complete);
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"notes written\r\nby hand"}));
    EXPECT_EQ(Children(top), (std::vector<int32_t>{0}));

    // Only a child list: that is an index, and the one item takes its number.
    Put("4", "abc");
    PutIndex("Children4= 9\n");
    LevelRead childOnly = ReadLevel(Folder(), "4");
    EXPECT_TRUE(childOnly.hasIndex);
    EXPECT_EQ(Texts(childOnly), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(Children(childOnly), (std::vector<int32_t>{9}));
}

TEST_F(ReadLevelTest, NoItemsWithoutBytesOnDisk)
{
    PutIndex("ItemLenList5=\nChildren5=\nItemLenList6= 3 4\nChildren6= 7 8\nItemLenList8= 0 0\n");
    Put("5", "");
    Put("8", "");
    struct Case {
        const char* name;
        bool hasIndex;
        size_t items;
    };
    const Case cases[] = {
        {"5", false, 0}, // empty file, empty keys: a new level
        {"6", true, 0},  // a missing file, though the index names items
        {"7", false, 0}, // neither file nor keys
        {"8", true, 2},  // two empty items are an empty file
    };
    for (const Case& c : cases) {
        LevelRead level = ReadLevel(Folder(), c.name);
        EXPECT_EQ(level.hasIndex, c.hasIndex) << c.name;
        EXPECT_TRUE(level.complete) << c.name;
        EXPECT_EQ(level.items.size(), c.items) << c.name;
    }
}

TEST_F(ReadLevelTest, NamesThatAreNotLevelNumbersReadNothing)
{
    Put("7abc", "must not be read");
    PutIndex("ItemLenList7abc= 4\n");
    std::filesystem::create_directory(Path("inner"));
    const StoreFolder inner{Path("inner")};
    for (const char* name : {"7abc", "../7abc", "0", "-3", ""}) {
        LevelRead level = ReadLevel(inner, name);
        EXPECT_TRUE(level.items.empty()) << name;
        EXPECT_FALSE(level.complete) << name << ": a level that must never be saved";
        EXPECT_FALSE(level.error.empty()) << name;
    }
}

TEST_F(ReadLevelTest, AnUnreadableNoteFileIsNotAMissingOne)
{
    PutIndex("ItemLenList2= 3\nChildren2= 0\nItemLenList3= 3\n");
    ASSERT_EQ(::mkfifo(Path("2").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("3").c_str(), 0700), 0);
    for (const char* name : {"2", "3"}) {
        LevelRead level = ReadLevel(Folder(), name);
        EXPECT_FALSE(level.complete) << name;
        EXPECT_EQ(level.unreadablePath, Path(name));
        EXPECT_FALSE(level.error.empty()) << name;
        EXPECT_TRUE(level.items.empty()) << name;
        EXPECT_TRUE(level.hasIndex) << name;
    }
}

TEST_F(ReadLevelTest, AnUnreadableSettingsFileIsNotAMissingOne)
{
    // Read as missing, a level below the top would count as new and have its
    // note file replaced by the back item.
    Put("2", "abcdef");
    ASSERT_EQ(::mkfifo(Folder().IniPath().c_str(), 0600), 0);
    LevelRead level = ReadLevel(Folder(), "2");
    EXPECT_FALSE(level.complete);
    EXPECT_EQ(level.unreadablePath, Folder().IniPath());
    EXPECT_FALSE(level.error.empty());
    EXPECT_EQ(Texts(level), (std::vector<std::string>{"abcdef"})) << "the notes still show";

    ::unlink(Folder().IniPath().c_str());
    int fd = ::open(Folder().IniPath().c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(MaxNoteFileBytes + 1)), 0);
    ::close(fd);
    EXPECT_FALSE(ReadLevel(Folder(), "2").complete);
}
