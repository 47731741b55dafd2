// The shown level and its files: saving, loading, going down into a level and
// back up, the automatic save, and the store's faults that must not lose a
// note.

#include "stickpad_fixture.h"

#include "engine/runtime.h"

#include <sys/stat.h>

using Strings = std::vector<std::string>;
using Numbers = std::vector<int64_t>;

// The level file is the items' bytes run together with no separator: 3 + 4 + 0 bytes here. Only
// the stored lengths tell where an item ends, so an item may hold a line break of its own or be
// empty and still come back as it was.
TEST_F(StickPadTest, ASevenByteLevelIsSavedWithItsLengthsAndLoadsBack)
{
    Start();
    engine::ControlRef list = Main()["RowPick1"];
    for (const char* text : {"abc", "x\r\ny", ""})
        list.AddItem(text);
    Restart();
    EXPECT_EQ(ReadFile("1"), "abcx\r\ny");
    // The blank before each number belongs to the stored value, and IniValue hands it over as it
    // stands.
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), " 3 4 0");
    EXPECT_EQ(IniValue("Index", "Children1"), " 0 0 0");
    EXPECT_EQ(Items(), (Strings{"abc", "x\r\ny", ""}));
}

// The folder starts out empty, so the program has to run from its defaults and write all of them
// when it closes.
TEST_F(StickPadTest, FirstCloseCreatesTheSettingsFileWithEveryKey)
{
    Start();
    EXPECT_TRUE(Items().empty());
    Close();
    for (const char* key : {"Top", "Left", "Width", "Height", "StayOnTop", "NextFileNumber", "UserInterface"})
        EXPECT_NE(IniValue("Settings", key), "<missing>") << key;
    EXPECT_EQ(IniValue("Settings", "StayOnTop"), " 0");
    // Level 1 is taken by the top level, so the first number to hand out is 2.
    EXPECT_EQ(IniValue("Settings", "NextFileNumber"), " 2");
    EXPECT_EQ(IniValue("Settings", "UserInterface"), " 1");
    // An empty level still gets its two index keys, with nothing after the equals sign. IniValue
    // would give "<missing>" if the keys were not there.
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), "");
    EXPECT_EQ(IniValue("Index", "Children1"), "");
    EXPECT_TRUE(Exists("1"));
    EXPECT_TRUE(boxes.empty());
}

// Item 1 has child 0, which means no level yet. Opening it takes 5 from the counter, writes 5 as
// the item's child and moves the counter to 6. The parent and the new level are both on disk
// before anything is closed.
TEST_F(StickPadTest, OpeningAnItemMakesItsLevelFromTheCounterAndGoingUpSelectsIt)
{
    WriteIni("[Settings]\nNextFileNumber= 5\n[Index]\nItemLenList1= 3 3 3\nChildren1= 0 0 0\n");
    WriteFile("1", "onetwothe");
    Start();
    EXPECT_EQ(Selected(), 0); // no item leads to the level shown before
    Select(1);
    Key(VK_RETURN);
    EXPECT_EQ(ShownLevel(), "5");
    EXPECT_EQ(Items(), Strings{"<..<"});
    // The back item's child is the number of the parent level, which is where opening it leads.
    EXPECT_EQ(Children(), Numbers{1});
    EXPECT_EQ(Selected(), 0);
    // Already saved: the new level, and the parent with its new child.
    EXPECT_EQ(ReadFile("5"), "<..<");
    EXPECT_EQ(IniValue("Index", "ItemLenList5"), " 4");
    EXPECT_EQ(IniValue("Index", "Children5"), " 1");
    EXPECT_EQ(IniValue("Index", "Children1"), " 0 5 0");
    EXPECT_EQ(IniValue("Settings", "NextFileNumber"), " 6");

    DoubleClickListRow(0); // the back item
    EXPECT_EQ(ShownLevel(), "1");
    // Item 1 is the one whose child is 5, the level just left.
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Items(), (Strings{"one", "two", "the"}));
}

// Level 3 is new and empty like a level made by opening an item, but no level lies above it, so no
// "<..<" is put in, either in the list or in the file.
TEST_F(StickPadTest, TheTopLevelNeverGetsABackItem)
{
    WriteIni("[Settings]\nTopFile=3\n");
    Start();
    EXPECT_EQ(ShownLevel(), "3");
    EXPECT_TRUE(Items().empty());
    Close();
    EXPECT_EQ(ReadFile("3"), "");
}

// A save during editing must take the text from the editing box for the item being edited, and its
// length from there too: "c" in the list, but "cZ" and length 2 on disk.
TEST_F(StickPadTest, TheEditingBoxTextIsSavedAtItsPlaceOnTheTimer)
{
    WriteIni("[Settings]\ntimerseconds=1\n[Index]\nItemLenList1= 1 1 1\nChildren1= 0 0 0\n");
    WriteFile("1", "abc");
    Start();
    Select(2);
    Key(VK_RETURN, headless::ModCtrl); // Edit item
    ASSERT_TRUE(Editing());
    Key(VK_END);
    Type("Z");
    // One second is stored, so the tick comes at 1000 ms of the virtual clock, within these 1200.
    Wait(1200);
    EXPECT_EQ(ReadFile("1"), "abcZ");
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), " 1 1 2");
    EXPECT_EQ(Items()[2], "c"); // the list keeps the old text until editing ends
}

// An interval of 0 stops the timer, so the typed "b" stays in the editing box and the file keeps
// its old text however long the clock runs.
TEST_F(StickPadTest, TimerSecondsZeroStartsWithAutosaveOff)
{
    WriteIni("[Settings]\ntimerseconds=0\n[Index]\nItemLenList1= 1\nChildren1= 0\n");
    WriteFile("1", "a");
    Start();
    EXPECT_EQ(Main()["Timer1"].Get("Interval").AsInteger(), 0);
    Key(VK_RETURN, headless::ModCtrl);
    Type("b");
    Wait(5000);
    EXPECT_EQ(ReadFile("1"), "a");
}

// Faults of stored files that must neither lose a byte nor corrupt the tree.
TEST_F(StickPadTest, NoteFilesThatDisagreeWithTheirIndexKeepEveryByte)
{
    // Each case gives the stored index and file, and the items the list must show. Closing must
    // then write back the same bytes, whatever the index said.
    struct Case {
        const char* what;
        std::string index;
        std::string file;
        Strings items;
    };
    // Bytes past the last length become one more item: length 2 over "abcdef" gives "ab" and
    // "cdef". A length past the end takes what is left, and lengths after that give no item: 2 5 4
    // over "abcd" gives "ab" and "cd". A number missing between two blanks, letters and negatives
    // count as 0 and give an empty item, so "abc -3 2" over "zz" ends in "", "" and "zz".
    const std::vector<Case> cases = {
        {"no index keys", "", "all the text", {"all the text"}},
        {"longer than its lengths", "ItemLenList1= 2\nChildren1= 0\n", "abcdef", {"ab", "cdef"}},
        {"shorter than its lengths", "ItemLenList1= 2 5 4\nChildren1= 0 0 0\n", "abcd", {"ab", "cd"}},
        {"two blanks", "ItemLenList1= 1  1\nChildren1= 0 0 0\n", "ab", {"a", "", "b"}},
        {"huge lengths", "ItemLenList1= 4000000000 100000000000\nChildren1= 0 0\n", "xyz", {"xyz"}},
        {"letters and negatives", "ItemLenList1= abc -3 2\nChildren1=\n", "zz", {"", "", "zz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni("[Index]\n" + c.index);
        WriteFile("1", c.file);
        Start();
        EXPECT_EQ(Items(), c.items);
        Close();
        EXPECT_EQ(ReadFile("1"), c.file);
        // The old program and its lock must go before the next round's Start, because a copy that
        // finds the lock held refuses to run.
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
}

// Item 0 already leads to level 4, so the counter's 9 is not used. Level 4 has a file but no index
// keys. Its bytes become one item, and the back item goes in front of them, both in the list and
// on disk.
TEST_F(StickPadTest, ANewLevelWhoseFileHoldsBytesKeepsThemUnderTheBackItem)
{
    WriteIni("[Settings]\nNextFileNumber= 9\n[Index]\nItemLenList1= 1\nChildren1= 4\n");
    WriteFile("1", "a");
    WriteFile("4", "kept text");
    Start();
    Key(VK_RETURN);
    EXPECT_EQ(ShownLevel(), "4");
    EXPECT_EQ(Items(), (Strings{"<..<", "kept text"}));
    EXPECT_EQ(ReadFile("4"), "<..<kept text");
}

TEST_F(StickPadTest, ANoteFileThatCannotBeReadIsNeverSavedOverUnchanged)
{
    WriteIni("[Index]\nItemLenList1= 3\nChildren1= 0\n");
    // A named pipe stands where the note file should be. Permission bits would not do for this,
    // since they do not stop a test run as root.
    ASSERT_EQ(mkfifo(PathOf("1").c_str(), 0600), 0);
    Start();
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(BoxShown(PathOf("1")));
    // Loading has already shown its message. The count is kept to prove that closing does not show
    // another.
    const size_t told = boxes.size();
    Close();
    EXPECT_EQ(boxes.size(), told); // told once
    struct stat info {};
    ASSERT_EQ(stat(PathOf("1").c_str(), &info), 0);
    // Still a pipe: the save has not put an ordinary file in its place.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), " 3");
}

// The lengths 1 and 6 split the seven bytes into "a" and "b", zero byte, "cdef". The list can show
// only "b" of the second, so neither the timer nor the close may write the level while it is
// unchanged.
TEST_F(StickPadTest, AnItemWithAZeroByteIsToldAndItsLevelNeverSavedOverUnchanged)
{
    // The list ends a text at its first zero byte: saving what it shows
    // would drop the rest of the item.
    const std::string file("ab\0cdef", 7);
    WriteIni("[Index]\nItemLenList1= 1 6\nChildren1= 0 0\n");
    WriteFile("1", file);
    Start();
    EXPECT_EQ(Items(), (Strings{"a", "b"}));
    // The message counts items from 1, so this is the item at index 1.
    EXPECT_TRUE(BoxShown("item 2 holds a zero byte"));
    Wait(5000); // the autosave tick
    Close();
    EXPECT_EQ(ReadFile("1"), file);
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), " 1 6");
}

// A new number must pass the counter, the children in the index and the files in the folder. Here
// the child 7 and the file 12 are both above the counter, so the new level is 13 and the counter
// is saved as 14. File 12 counts although no item leads to it.
TEST_F(StickPadTest, NewLevelNumbersStayAboveEveryLevelInUse)
{
    // Garbage in the counter reads as 0, and a counter below the levels in
    // use would hand out a level that another item already has.
    for (const char* counter : {"garbage", " 3"}) {
        SCOPED_TRACE(counter);
        WriteIni(std::string("[Settings]\nNextFileNumber=") + counter +
                 "\n[Index]\nItemLenList1= 1 1\nChildren1= 0 7\nItemLenList7= 4\nChildren7= 1\n");
        WriteFile("1", "ab");
        WriteFile("7", "<..<");
        WriteFile("12", "an orphan");
        Start();
        Key(VK_RETURN);
        EXPECT_EQ(ShownLevel(), "13");
        Close();
        EXPECT_EQ(IniValue("Settings", "NextFileNumber"), " 14");
        EXPECT_EQ(ReadFile("12"), "an orphan");
        m_program.reset();
        engine::ReleaseInstanceLock();
        // Without this the file 13 would count as in use in the second round, and the new level
        // would be 14.
        std::remove(PathOf("13").c_str());
    }
}

// 32767 is the largest signed 16-bit number. With the counter already past it, opening the item
// shows a message, stays on level 1 and leaves the child at 0.
TEST_F(StickPadTest, NoLevelIsMadePast32767)
{
    WriteIni("[Settings]\nNextFileNumber= 32768\n[Index]\nItemLenList1= 1\nChildren1= 0\n");
    WriteFile("1", "a");
    Start();
    Key(VK_RETURN);
    EXPECT_EQ(ShownLevel(), "1");
    EXPECT_EQ(Children(), Numbers{0});
    EXPECT_TRUE(BoxShown("32767"));
}

// The whole value has to be a number: "7abc" is not read as 7, and a path is not used as a file
// name.
TEST_F(StickPadTest, ABadTopFileCountsAsLevelOne)
{
    for (const char* top : {"../../etc/passwd", "7abc"}) {
        SCOPED_TRACE(top);
        WriteIni(std::string("[Settings]\nTopFile=") + top + "\n");
        Start();
        EXPECT_EQ(ShownLevel(), "1");
        Close();
        EXPECT_TRUE(Exists("1"));
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
}

// The note file is written before its index. When the write fails the old length 1 must stay,
// since lengths for two items would not fit the bytes last stored.
TEST_F(StickPadTest, ANoteFileThatCannotBeWrittenLeavesItsIndexAlone)
{
    WriteIni("[Index]\nItemLenList1= 1\nChildren1= 0\n");
    WriteFile("1", "a");
    Start();
    // A folder where the note file should be: it cannot be replaced.
    std::remove(PathOf("1").c_str());
    // This comes after Start, so that the level loads normally and only the saving fails.
    ASSERT_EQ(mkdir(PathOf("1").c_str(), 0700), 0);
    Main()["RowPick1"].AddItem("more");
    Close();
    EXPECT_TRUE(BoxShown("could not be saved"));
    EXPECT_EQ(IniValue("Index", "ItemLenList1"), " 1");
}

TEST_F(StickPadTest, TheItemSelectedAtStartIsTheLastOneLeadingToTheTopLevel)
{
    // The top level is recorded as shown before it loads, so an item whose
    // level is the top level itself is the one selected.
    WriteIni("[Index]\nItemLenList1= 1 1 1 1\nChildren1= 0 1 1 0\n");
    WriteFile("1", "abcd");
    Start();
    // Items 1 and 2 both have child 1, and the later one wins.
    EXPECT_EQ(Selected(), 2);
}

// Seconds become milliseconds within 0 to 60000: 99 is cut to 60 seconds, -5 and "abc" give 0,
// which is off, and 7 gives 7000. The limit applies to the running timer, while the stored text
// stays as it was.
TEST_F(StickPadTest, TheStoredAutosaveIntervalIsClampedToAMinute)
{
    for (auto [stored, interval] : {std::pair{"99", 60000}, std::pair{"-5", 0}, std::pair{"abc", 0}, std::pair{"7", 7000}}) {
        SCOPED_TRACE(stored);
        WriteIni(std::string("[Settings]\ntimerseconds=") + stored + "\n");
        Start();
        EXPECT_EQ(Main()["Timer1"].Get("Interval").AsInteger(), interval);
        Close();
        EXPECT_EQ(IniValue("Settings", "timerseconds"), stored); // not rewritten
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
}

// With no index to read, the note's four bytes load as a single item. Closing must keep both the
// note and the pipe that stands in the settings file's place.
TEST_F(StickPadTest, ASettingsFileThatCannotBeReadIsToldAndNotSavedOver)
{
    ASSERT_EQ(mkfifo(PathOf("stickpad.ini").c_str(), 0600), 0);
    WriteFile("1", "kept");
    Start();
    EXPECT_TRUE(BoxShown(PathOf("stickpad.ini")));
    EXPECT_EQ(Items(), Strings{"kept"});
    Close();
    EXPECT_EQ(ReadFile("1"), "kept");
    struct stat info {};
    ASSERT_EQ(stat(PathOf("stickpad.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The first length is 52428800, far beyond 16 bits, so lengths and positions in the file need
// wider numbers all the way through. The short second item shows that reading goes on at the right
// byte after the big one.
TEST_F(StickPadTest, AFiftyMegabyteNoteLoadsAndIsSavedWhole)
{
    std::string big(50u << 20, 'n');
    for (size_t i = 0; i < big.size(); i += 80)
        big[i] = '\n';
    WriteIni("[Index]\nItemLenList1= " + std::to_string(big.size()) + " 2\nChildren1= 0 0\n");
    WriteFile("1", big + "ok");
    Start();
    // This has to stop the test on failure, as the next line reads the second item.
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1], "ok");
    Close();
    EXPECT_EQ(ReadFile("1").size(), big.size() + 2);
}

// The level name is reduced to its number before it names a file or a key. Otherwise "007" and "7"
// would be two levels with separate notes.
TEST_F(StickPadTest, ALevelNameWithLeadingZerosIsOneLevel)
{
    WriteIni("[Settings]\nTopFile=007\n[Index]\nItemLenList7= 2\nChildren7= 0\n");
    WriteFile("7", "ab");
    Start();
    EXPECT_EQ(ShownLevel(), "7");
    EXPECT_EQ(Items(), Strings{"ab"});
    Main()["RowPick1"].AddItem("c");
    Close();
    EXPECT_EQ(ReadFile("7"), "abc");
    EXPECT_EQ(IniValue("Index", "ItemLenList7"), " 2 1");
    EXPECT_EQ(IniValue("Index", "ItemLenList007"), "<missing>");
}
