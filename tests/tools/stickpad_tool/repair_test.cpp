/*
 * Damages a small note store, runs the tool's repair command and checks the printed lines, the
 * settings and files left behind, and that a second repair finds nothing to do. Most successful
 * repairs end in ExpectWholeAndSettled, which joins CheckStore with a byte-for-byte comparison of
 * the folder. Tests of failures set a process-wide file step hook just around the run and clear it
 * straight after, which works because Tool runs in the same process. Where a repair is refused,
 * the tests compare the store with its state before the run.
 */
#include "store_check.h"
#include "store_repair.h"
#include "tool_store_fixture.h"

#include "store/save_journal.h"

#include "platform/kernel.h"
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using stickpad::tool::CheckReport;
using stickpad::tool::CheckStore;

// Every file under a folder (backups too) with its bytes.
using Snapshot = std::map<std::string, std::string>;

// Paths are kept relative to the folder, so a snapshot of a backup can be compared directly with
// one of the store.
Snapshot Take(const std::string& directory)
{
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        // Folders have no entry of their own, so an empty one does not show in a snapshot.
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), directory).string()] = bytes.str();
    }
    return files;
}

std::string Describe(const CheckReport& report)
{
    std::string text;
    for (const auto& finding : report.findings)
        text += std::to_string(finding.level) + ": " + finding.what + "\n";
    return text;
}

class RepairTest : public tooltest::ToolStoreTest {
protected:
    // Index values are read through the store's own reader, other sections through the profile
    // call. Expected values have no blank in front, though the tests write them with one: " 2 0"
    // comes back as "2 0".
    std::string Key(const std::string& section, const std::string& key) const
    {
        if (section == "Index")
            return stickpad::store::ReadIndexValue(Folder().IniPath(), key);
        char buffer[256];
        int copied = GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, int(sizeof buffer),
                                             Folder().IniPath().c_str());
        // A negative count would turn into a huge size, so it is taken as an empty value.
        return std::string(buffer, size_t(std::max(copied, 0)));
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Folder().FilePath(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // A save of level 2 cut short after its note file was replaced.
    void LeaveUnfinishedSave()
    {
        // The journal describes both sides of the save. The new lengths 4, 4 and 3 cover the 11
        // bytes of "<..<MilkEgg", the old 4 and 4 the 8 bytes of "<..<Milk", and each side has a
        // stamp of its note file.
        stickpad::store::SaveJournal journal;
        journal.level = "2";
        journal.lengths = " 4 4 3";
        journal.children = " 1 3 0";
        journal.nextFileNumber = 9;
        journal.newFile = stickpad::store::StampOf(std::string_view("<..<MilkEgg"));
        journal.oldLengths = "4 4";
        journal.oldChildren = "1 3";
        journal.oldFile = stickpad::store::StampOf(std::string_view("<..<Milk"));
        Put(".stickpad.journal", stickpad::store::FormatJournal(journal));
        // Only the note file moves to the new state. The settings keep the old lists, so note file
        // and lengths disagree until the save is finished.
        Put("2", "<..<MilkEgg");
    }
    // After a repair: check finds the store whole with these orphans, and a
    // second repair changes no byte.
    void ExpectWholeAndSettled(const std::vector<int32_t>& orphans, const std::vector<std::string>& extra = {})
    {
        const CheckReport report = CheckStore(Folder());
        EXPECT_TRUE(report.Whole()) << Describe(report);
        EXPECT_EQ(report.orphans, orphans);
        // Taken after the first repair, so it includes that repair's backup; a needless second
        // backup would show as a difference.
        const Snapshot before = Take(Folder().directory);
        std::vector<std::string> args{"repair", Folder().directory};
        // The second run needs the same options as the first, or it would not show that those
        // options settle too.
        args.insert(args.end(), extra.begin(), extra.end());
        const Run again = Tool(args);
        EXPECT_EQ(again.status, 0) << again.err;
        // Status 0 alone would also fit a run that repaired something, so the message is checked
        // as well.
        EXPECT_NE(again.out.find("nothing to repair"), std::string::npos) << again.out;
        EXPECT_EQ(Take(Folder().directory), before);
    }
};

struct Damage {
    const char* name;
    std::string key, value;  // a settings key to change, when not empty
    std::string file, bytes; // a file to write, when not empty
    std::string line;        // a line the repair prints
    std::string section, repairedKey, repairedValue; // a key as the repair leaves it
    // Levels that no item leads to once the repair is done. Mending one level can cut another
    // loose.
    std::vector<int32_t> orphans;
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class RepairDamageTest : public RepairTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RepairDamageTest, IsMendedThenWholeAndASecondRepairChangesNothing)
{
    const Damage& damage = GetParam();
    if (!damage.key.empty())
        SetKey(damage.key, damage.value);
    if (!damage.file.empty())
        Put(damage.file, damage.bytes);
    // The row must really damage the store, or the test would say nothing about repairing it.
    ASSERT_FALSE(CheckStore(Folder()).Whole());

    const Run run = Tool({"repair", Folder().directory});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(damage.line), std::string::npos) << run.out;
    EXPECT_EQ(Key(damage.section, damage.repairedKey), damage.repairedValue) << run.out;
    // Called last, because it runs the tool again and the output and key above belong to the first
    // repair.
    ExpectWholeAndSettled(damage.orphans);
}

// Lengths are fitted from the front: with 7 bytes, 4 and 18 become 4 and 3; with 10 bytes, 4 and 4
// gain an item of 2. A length that is missing between two blanks, or negative, becomes 0, so " 4
// 4" gives "4 0 4". The walk takes all items of a level before going deeper, so in
// ChildReachedTwice level 3 stays under level 1 and level 2 loses it. The counter ends one above
// the highest level, 3 + 1 = 4.
INSTANTIATE_TEST_SUITE_P(
    Damages, RepairDamageTest,
    ::testing::Values(
        // The file ends inside an item: the item keeps what is there.
        Damage{"ShortNoteFile", "", "", "3", "<..<Buy", "level 3: ItemLenList \"4 18\" fitted to the 7 bytes",
               "Index", "ItemLenList3", "4 3", {}},
        // Bytes past the lengths become an item of their own.
        Damage{"LongNoteFile", "", "", "2", "<..<MilkXX", "level 2: ItemLenList", "Index", "ItemLenList2",
               "4 4 2", {}},
        // Without lengths the note file is one item, and the level gets its
        // back item before it; the child list no longer reaches level 3.
        Damage{"NoteFileWithoutLengths", "ItemLenList2", "", "", "", "level 2: back item added, leading to level 1",
               "Index", "ItemLenList2", "4 8", {3}},
        Damage{"LengthNotANumber", "ItemLenList2", " 4 4x", "", "", "level 2: ItemLenList \"4 4x\"", "Index",
               "ItemLenList2", "4 4", {}},
        Damage{"LengthTwoBlanks", "ItemLenList2", " 4  4", "", "", "level 2: ItemLenList", "Index", "ItemLenList2",
               "4 0 4", {}},
        Damage{"NegativeLength", "ItemLenList2", " -4 8", "", "", "level 2: item 1: child 1 dropped", "Index",
               "ItemLenList2", "4 0 8", {}},
        Damage{"ChildrenLonger", "Children1", " 2 0 5", "", "", "level 1: Children \"2 0 5\" fitted to the 2 items",
               "Index", "Children1", "2 0", {}},
        Damage{"ChildrenShorter", "Children3", " 2", "", "", "level 3: Children", "Index", "Children3", "2 0", {}},
        Damage{"ChildToMissingLevel", "Children1", " 2 7", "", "", "level 1: item 2: child 7 dropped (no such level",
               "Index", "Children1", "2 0", {}},
        Damage{"ChildNotALevel", "Children1", " 2 -4", "", "", "level 1: item 2: child -4 dropped (not a level",
               "Index", "Children1", "2 0", {}},
        Damage{"ChildNotANumber", "Children1", " 2 x", "", "",
               "level 1: Children \"2 x\" fitted to the 2 items: \" 2 0\"", "Index", "Children1", "2 0", {}},
        // Kept under the item the walk reaches first; its back item follows.
        Damage{"ChildReachedTwice", "Children1", " 2 3", "", "", "level 3: back item led to level 2, now to level 1",
               "Index", "Children2", "1 0", {}},
        Damage{"TopLevelAsChild", "Children3", " 2 1", "", "", "level 3: item 2: child 1 dropped", "Index",
               "Children3", "2 0", {}},
        Damage{"BackItemWrong", "Children3", " 1 0", "", "", "level 3: back item led to level 1, now to level 2",
               "Index", "Children3", "2 0", {}},
        Damage{"CounterNotAbove", "NextFileNumber", " 3", "", "", "store: NextFileNumber raised from 3 to 4",
               "Settings", "NextFileNumber", "4", {}},
        Damage{"CounterMissing", "NextFileNumber", "", "", "", "store: NextFileNumber raised from 0 to 4", "Settings",
               "NextFileNumber", "4", {}},
        Damage{"DamagedJournal", "", "", ".stickpad.journal", "Level 2\n", "store: a save journal that was damaged",
               "Index", "ItemLenList2", "4 4", {}}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(RepairTest, ALevelWithoutItsBackItemGetsOneInItsNoteFile)
{
    // The level's 18 bytes are one plain item with no child, so lengths, children and note file
    // agree with each other and only the back item is lacking.
    SetKey("ItemLenList3", " 18");
    SetKey("Children3", " 0");
    Put("3", "Buy Oat MILK today");
    const Run run = Tool({"repair", Folder().directory});
    ASSERT_EQ(run.status, 0) << run.err;
    // The back item goes in front of the old text, and the child list gains its parent, 2, at the
    // same place. The note's own words are not altered.
    EXPECT_EQ(Read("3"), "<..<Buy Oat MILK today");
    EXPECT_EQ(Key("Index", "Children3"), "2 0");
    ExpectWholeAndSettled({});
}

TEST_F(RepairTest, TheBackupHoldsEveryFileAsItWasBeforeTheRepair)
{
    SetKey("Children1", " 2 7");
    Put("7", "an orphan");
    Put("007", "no level the program reads");
    // Taken after the damage: the backup has to hold the damaged store, not a mended one.
    const Snapshot before = Take(Folder().directory);
    const Run run = Tool({"repair", Folder().directory});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> backups;
    // rfind from position 0 can only match at the start, so this tests for the prefix.
    for (const auto& entry : fs::directory_iterator(Folder().directory))
        if (entry.path().filename().string().rfind(".stickpad-backup-", 0) == 0)
            backups.push_back(entry.path().string());
    ASSERT_EQ(backups.size(), 1u) << run.out;
    // Levels 1, 2 and 3, the orphan 7, the file "007" and the settings make six: files that are
    // not part of the tree are copied too.
    EXPECT_NE(run.out.find("backup: " + backups[0] + " (6 files)"), std::string::npos) << run.out;
    EXPECT_EQ(Take(backups[0]), before);
    // Shows that the repair did change the settings, so the match above is not just two untouched
    // copies.
    EXPECT_NE(Take(Folder().directory).at("stickpad.ini"), before.at("stickpad.ini"));
}

// Fails the write of every file in a backup folder, as a full disk would.
int FailBackupCopies(platform::FileStep step, const std::string& path)
{
    // A hook's return value is the error the step fails with, and 0 lets it go ahead. Looking for
    // the backup folder in the path leaves writes to the store itself alone.
    return step == platform::FileStep::Write && path.find("/.stickpad-backup-") != std::string::npos ? ENOSPC : 0;
}

TEST_F(RepairTest, WithoutABackupNothingIsRepaired)
{
    SetKey("Children1", " 2 7");
    const Snapshot before = Take(Folder().directory);
    // Set after the damage is in place and cleared before the expectations, so that neither the
    // setup nor a later test runs into it.
    platform::SetFileStepHook(FailBackupCopies);
    const Run refused = Tool({"repair", Folder().directory});
    platform::SetFileStepHook(nullptr);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no backup could be made"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
    EXPECT_EQ(Take(Folder().directory), before); // the half-made backup is gone too
}

TEST_F(RepairTest, WhileTheProgramRunsNothingIsTouched)
{
    SetKey("Children1", " 2 7");
    const Snapshot before = Take(Folder().directory);
    // The running program's lock on its folder, taken as it takes it.
    const int running = open(Folder().directory.c_str(), O_RDONLY | O_DIRECTORY);
    // flock locks belong to the open file, not to the process, so this lock shuts out the tool
    // even though it runs in the same process.
    ASSERT_GE(running, 0);
    // LOCK_NB makes a lock held elsewhere fail at once instead of hanging the test.
    ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);
    const Run refused = Tool({"repair", Folder().directory});
    // Closing the only descriptor gives the lock up, which the second repair below depends on.
    close(running);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("is running on this folder"), std::string::npos) << refused.err;
    // Not even a backup was made: the lock is asked for before anything is written.
    EXPECT_EQ(Take(Folder().directory), before);

    // The same command on the same damage now works, so it was the lock that stopped it.
    ASSERT_EQ(Tool({"repair", Folder().directory}).status, 0);
    // The repair gave the lock back when it ended.
    const int after = open(Folder().directory.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(flock(after, LOCK_EX | LOCK_NB), 0);
    close(after);
}

TEST_F(RepairTest, OrphansAreHungUnderFoundNotesWithTheirBackItems)
{
    // A chain 5 > 6 > 7, a level 8 without a back item, a ring 12 <> 13.
    SetKey("ItemLenList5", " 4 4");
    // Its back item names level 3, but no item of level 3 leads here. A back item alone does not
    // make a level reachable.
    SetKey("Children5", " 3 6");
    Put("5", "<..<Five");
    SetKey("ItemLenList6", " 4 3");
    SetKey("Children6", " 5 7");
    Put("6", "<..<Six");
    SetKey("ItemLenList7", " 4 5");
    SetKey("Children7", " 6 0");
    Put("7", "<..<Seven");
    // Level 8 is a bare note file: no lengths and no children are set for it.
    Put("8", "Eight");
    SetKey("ItemLenList12", " 4 6");
    // In the ring each level leads to the other with both items, so neither is a natural head.
    SetKey("Children12", " 13 13");
    Put("12", "<..<Twelve");
    SetKey("ItemLenList13", " 4 8");
    SetKey("Children13", " 12 12");
    Put("13", "<..<Thirteen");

    // Without the option, orphans are named in the output but not hung anywhere.
    const Run plain = Tool({"repair", Folder().directory});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("orphan: level 5"), std::string::npos) << plain.out;

    const Run run = Tool({"repair", "--adopt-orphans", Folder().directory});
    ASSERT_EQ(run.status, 0) << run.err;
    // 13 is the highest level in use, so the new one is 14, and it takes the third place on the
    // top level.
    EXPECT_NE(run.out.find("level 1: item 3 \"Found notes\" added, leading to the new level 14"), std::string::npos)
        << run.out;
    EXPECT_EQ(Key("Index", "Children1"), "2 0 14");
    EXPECT_EQ(Read("1"), "Shopping\nlistWorkFound notes");
    // Only the heads are hung here: 5 for its chain, 8, and 12 as the lower number of the ring.
    // Levels 6, 7 and 13 stay reachable through them.
    EXPECT_EQ(Read("14"), "<..<Level 5Level 8Level 12");
    EXPECT_EQ(Key("Index", "Children14"), "1 5 8 12");
    // The back item of each head now leads to level 14 in place of 3 or 13; the chain's inner
    // links, such as 5 to 6, are kept.
    EXPECT_EQ(Key("Index", "Children5"), "14 6");
    EXPECT_EQ(Key("Index", "Children6"), "5 7");
    EXPECT_EQ(Read("8"), "<..<Eight");
    EXPECT_EQ(Key("Index", "Children8"), "14 0");
    EXPECT_EQ(Key("Index", "Children12"), "14 13");
    // The second item of level 13 led back to 12, which would be a second way into it, so that
    // child is dropped. Its back item to 12 stays.
    EXPECT_EQ(Key("Index", "Children13"), "12 0");
    EXPECT_EQ(Key("Settings", "NextFileNumber"), "15");
    // With the same option again, no second "Found notes" may appear.
    ExpectWholeAndSettled({}, {"--adopt-orphans"});
}

TEST_F(RepairTest, AnUnfinishedSaveIsFinishedBeforeTheRepair)
{
    LeaveUnfinishedSave();
    const Run run = Tool({"repair", Folder().directory});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("store: an unfinished save of level 2 was finished"), std::string::npos) << run.out;
    // The lengths come from the journal, not from fitting the old "4 4" to the longer file.
    EXPECT_EQ(Key("Index", "ItemLenList2"), "4 4 3");
    // The journal has to go once its save is finished, or check would still report a save left
    // unfinished.
    EXPECT_FALSE(fs::exists(Folder().FilePath(".stickpad.journal")));
    ExpectWholeAndSettled({});
}

// Fails every replacement of the store's settings file.
std::string g_settings;
int FailSettingsRename(platform::FileStep step, const std::string& path)
{
    // The whole path is compared, so a copy of the settings in a backup folder is not affected.
    return step == platform::FileStep::Rename && path == g_settings ? EACCES : 0;
}

TEST_F(RepairTest, AnUnfinishedSaveThatCannotBeFinishedStopsTheRepair)
{
    LeaveUnfinishedSave();
    // A second damage that a repair could mend by itself. The settings staying the same shows that
    // the repair stopped instead of passing over the save.
    SetKey("Children1", " 2 7");
    const std::string settings = Read("stickpad.ini");
    // The hook is given only a step and a path, so the file to fail must be set here before the
    // hook is in place.
    g_settings = Folder().IniPath();
    platform::SetFileStepHook(FailSettingsRename);
    const Run refused = Tool({"repair", Folder().directory});
    platform::SetFileStepHook(nullptr);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("could not be finished"), std::string::npos) << refused.err;
    // The journal is still needed: it is the only record of the lists that the save was to write.
    EXPECT_TRUE(fs::exists(Folder().FilePath(".stickpad.journal")));
    EXPECT_EQ(Read("stickpad.ini"), settings);
}

// Fails the rename of the second note file that a repair puts in the store's
// folder (the copies in the backup folder do not count).
int g_renames = 0;
std::string g_store;
int FailSecondNoteRename(platform::FileStep step, const std::string& path)
{
    const fs::path file(path);
    const std::string name = file.filename().string();
    // Names with a dot in front and the settings file are not counted, so the count follows the
    // note files alone.
    if (step == platform::FileStep::Rename && file.parent_path() == g_store && name[0] != '.' &&
        name != "stickpad.ini")
        return ++g_renames == 2 ? EIO : 0;
    return 0;
}

TEST_F(RepairTest, ARepairStoppedHalfWayLeavesLevelsWholeAndTheNextOneFinishes)
{
    SetKey("Children1", " 2 7");
    // Three numbers for two items. With level 1 damaged as well, two levels need mending, and
    // level 2 is the second to be written.
    SetKey("Children2", " 1 3 5");
    // The count outlives a run, so it starts again from 0 here.
    g_renames = 0;
    g_store = Folder().directory;
    platform::SetFileStepHook(FailSecondNoteRename);
    const Run stopped = Tool({"repair", Folder().directory});
    platform::SetFileStepHook(nullptr);
    EXPECT_EQ(stopped.status, 2);
    EXPECT_NE(stopped.out.find("level 1: item 2: child 7 dropped"), std::string::npos) << stopped.out;
    // A level's line is printed only once the level is written, so the output claims no repair
    // that did not happen.
    EXPECT_EQ(stopped.out.find("level 2:"), std::string::npos) << stopped.out;
    EXPECT_NE(stopped.err.find("level 2 could not be written"), std::string::npos) << stopped.err;
    EXPECT_EQ(Key("Index", "Children1"), "2 0");
    // Level 2 keeps its old list when its note file fails; note file and settings of a level are
    // not left half changed.
    EXPECT_EQ(Key("Index", "Children2"), "1 3 5");

    // The hook is gone, and the second run takes up the damage that is left without any special
    // state from the first.
    const Run finished = Tool({"repair", Folder().directory});
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_NE(finished.out.find("level 2: Children"), std::string::npos) << finished.out;
    ExpectWholeAndSettled({});
}

TEST_F(RepairTest, NeedsAFolderWithAStore)
{
    const Run missing = Tool({"repair", Folder().directory + "/nowhere"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;

    fs::create_directory(Folder().directory + "/empty");
    const Run empty = Tool({"repair", Folder().directory + "/empty"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("holds no note store"), std::string::npos) << empty.err;
    // A folder without a store is left untouched, with no backup folder in it.
    EXPECT_TRUE(fs::is_empty(Folder().directory + "/empty"));

    EXPECT_EQ(Tool({"repair", Folder().directory, "--frobnicate"}).status, 2);
    // One folder at a time: a second one is refused even when it is the same.
    EXPECT_EQ(Tool({"repair", Folder().directory, Folder().directory}).status, 2);

    // Without a usable top level there is no tree to walk, so the repair refuses and does not
    // guess one.
    SetKey("TopFile", "../1");
    const Run badTop = Tool({"repair", Folder().directory});
    EXPECT_EQ(badTop.status, 2);
    EXPECT_NE(badTop.err.find("TopFile \"../1\" is not a level number"), std::string::npos) << badTop.err;
}

} // namespace
