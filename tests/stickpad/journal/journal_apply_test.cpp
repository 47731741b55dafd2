// Finishing a save from its journal: whatever mix of old and new files a
// crash left, the level ends up whole as before or as after the save, the
// counter never goes down, and a journal that cannot be applied is kept.

#include "faults/file_step_faults.h"
#include "store_folder_fixture.h"

#include "store/save_journal.h"

#include "platform/kernel.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace stickpad::store;

namespace {

// One state of level 3: the note file's bytes and the two index values as written after the equals
// sign, leading blank included.
struct LevelState {
    const char* file; // nullptr: no note file
    const char* lengths;
    const char* children;
};

// The lengths cut the file's bytes into items: 2 and 1 make "ab" and "c" of the three bytes.
const LevelState OldLevel{"abc", " 2 1", " 0 0"};
// Eight bytes, the line break counting as two: "ab", "cd", an empty item and "x\r\ny". The second
// item's child is 5.
const LevelState NewLevel{"abcdx\r\ny", " 2 2 0 4", " 0 5 0 0"};

class JournalApplyTest : public storetest::StoreFolderTest {
protected:
    // The new side is the same for every case; `before` sets just the old side, so a test picks
    // the outcome by what it puts on disk.
    SaveJournal Journal(const LevelState& before) const
    {
        SaveJournal journal;
        journal.level = "3";
        journal.lengths = NewLevel.lengths;
        journal.children = NewLevel.children;
        journal.nextFileNumber = 6;
        journal.newFile = StampOf(NewLevel.file);
        // The old values go in without their leading blank, the form in which a profile read
        // returns them. For an empty value the first character is the terminator, so nothing is
        // cut.
        journal.oldLengths = std::string(before.lengths).substr(before.lengths[0] == ' ' ? 1 : 0);
        journal.oldChildren = std::string(before.children).substr(before.children[0] == ' ' ? 1 : 0);
        // The default stamp stands for "no file", which differs from the stamp of an empty file.
        journal.oldFile = before.file ? StampOf(before.file) : NoteFileStamp{};
        return journal;
    }
    // Replaces the whole settings file, but a null `file` leaves an earlier note file where it is;
    // callers that need it gone must unlink it first.
    void PutLevel(const char* file, const char* lengths, const char* children, const char* counter) const
    {
        Put("stickpad.ini", std::string("[Settings]\nNextFileNumber=") + counter + "\n[Index]\nItemLenList3=" +
                                lengths + "\nChildren3=" + children + "\n");
        if (file)
            Put("3", file);
    }
    void PutJournal(const SaveJournal& journal) const { Put(std::string(JournalFileName), FormatJournal(journal)); }
    std::string Key(const char* section, const char* key) const
    {
        char buffer[256];
        // The default text tells an absent key from one that is present but empty.
        GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, Folder().IniPath().c_str());
        return buffer;
    }
    bool JournalThere() const { return access(Path(std::string(JournalFileName)).c_str(), F_OK) == 0; }
};

} // namespace

// The note file decides the direction. If its stamp is the journal's new one, the keys are brought
// forward; if it is the old one, they are put back; if it is neither, the level is left alone and
// the journal dropped. The counter rises to 6 when a save is completed, unless it is already
// higher, as with 9.
TEST_F(JournalApplyTest, TheKeysAreMadeToMatchTheNoteFileOnDisk)
{
    struct Case {
        const char* name;
        LevelState before; // the level before the save, as the journal holds it
        LevelState disk;   // what the crash left
        const char* counter;
        JournalOutcome outcome;
        LevelState after;
        const char* counterAfter;
    };
    const Case cases[] = {
        {"new file, old keys", OldLevel, {NewLevel.file, OldLevel.lengths, OldLevel.children}, "5",
         JournalOutcome::Completed, NewLevel, "6"},
        {"new file, lengths only", OldLevel, {NewLevel.file, NewLevel.lengths, OldLevel.children}, "5",
         JournalOutcome::Completed, NewLevel, "6"},
        {"everything written", OldLevel, NewLevel, "6", JournalOutcome::Completed, NewLevel, "6"},
        {"a higher counter stays", OldLevel, {NewLevel.file, OldLevel.lengths, OldLevel.children}, "9",
         JournalOutcome::Completed, NewLevel, "9"},
        {"old file, old keys", OldLevel, OldLevel, "5", JournalOutcome::Undone, OldLevel, "5"},
        {"undo cut short", OldLevel, {OldLevel.file, NewLevel.lengths, OldLevel.children}, "5",
         JournalOutcome::Undone, OldLevel, "5"},
        {"a level that had no file", {nullptr, "", ""}, {nullptr, "", ""}, "5", JournalOutcome::Undone,
         {nullptr, "", ""}, "5"},
        {"changed since by someone else", OldLevel, {"zzz", OldLevel.lengths, OldLevel.children}, "5",
         JournalOutcome::Dropped, {"zzz", OldLevel.lengths, OldLevel.children}, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without a note file would otherwise find the one left by the case before it.
        unlink(Path("3").c_str());
        PutLevel(c.disk.file, c.disk.lengths, c.disk.children, c.counter);
        PutJournal(Journal(c.before));

        JournalApplied applied = ApplyJournal(Folder());
        EXPECT_EQ(applied.outcome, c.outcome);
        EXPECT_EQ(applied.level, "3");
        // A problem is told for the dropped case alone; completing or undoing leaves the text
        // empty.
        EXPECT_EQ(applied.problem.empty(), c.outcome != JournalOutcome::Dropped);
        // The comparison serves as the start position: 1 skips the leading blank, 0 keeps an empty
        // value whole.
        EXPECT_EQ(Key("Index", "ItemLenList3"), std::string(c.after.lengths).substr(c.after.lengths[0] == ' '));
        EXPECT_EQ(Key("Index", "Children3"), std::string(c.after.children).substr(c.after.children[0] == ' '));
        EXPECT_EQ(Key("Settings", "NextFileNumber"), c.counterAfter);
        if (c.after.file) {
            EXPECT_EQ(Get("3"), c.after.file);
        }
        EXPECT_FALSE(JournalThere());
    }
}

TEST_F(JournalApplyTest, NothingToFinishOrADamagedJournal)
{
    EXPECT_EQ(ApplyJournal(Folder()).outcome, JournalOutcome::None);

    PutLevel(OldLevel.file, OldLevel.lengths, OldLevel.children, "5");
    std::string text = FormatJournal(Journal(OldLevel));
    // Half of the text no longer parses as a journal, so it is removed and the keys keep their old
    // values.
    Put(std::string(JournalFileName), text.substr(0, text.size() / 2));
    JournalApplied applied = ApplyJournal(Folder());
    EXPECT_EQ(applied.outcome, JournalOutcome::Dropped);
    EXPECT_FALSE(JournalThere());
    EXPECT_EQ(Key("Index", "ItemLenList3"), "2 1");

    // Not a file of ours to remove: kept, and told.
    ASSERT_EQ(mkdir(Path(std::string(JournalFileName)).c_str(), 0700), 0);
    EXPECT_EQ(ApplyJournal(Folder()).outcome, JournalOutcome::Pending);
}

// The new note file is in place with both keys old, so finishing needs settings writes. While
// those fail, the journal must survive, since it holds the values still to be written.
TEST_F(JournalApplyTest, AJournalThatCannotBeAppliedIsKeptUntilItCan)
{
    PutLevel(NewLevel.file, OldLevel.lengths, OldLevel.children, "5");
    PutJournal(Journal(OldLevel));
    const std::string settingsBefore = Get("stickpad.ini");
    {
        // Steps count if their path contains this name, which takes in the settings file's
        // temporary files too. Steps on the note file and the journal still work.
        faults::StepFaults broken(faults::AtStep::FailFrom, 1, EROFS, "stickpad.ini");
        JournalApplied applied = ApplyJournal(Folder());
        EXPECT_EQ(applied.outcome, JournalOutcome::Pending);
        // The lengths key is the first to be written, so it is the one named in the problem.
        EXPECT_NE(applied.problem.find("ItemLenList3"), std::string::npos) << applied.problem;
    }
    EXPECT_TRUE(JournalThere());
    EXPECT_EQ(Get("stickpad.ini"), settingsBefore);

    // The hook went with the block above, so the same journal now goes through.
    EXPECT_EQ(ApplyJournal(Folder()).outcome, JournalOutcome::Completed);
    EXPECT_EQ(Key("Index", "ItemLenList3"), "2 2 0 4");
    EXPECT_FALSE(JournalThere());
}

// File and keys are already the old ones, so undoing has nothing to write. An undo that rewrote
// equal values would hit the failing settings file and stay pending.
TEST_F(JournalApplyTest, ASaveThatChangedNothingIsDroppedWhereNothingMayBeWritten)
{
    PutLevel(OldLevel.file, OldLevel.lengths, OldLevel.children, "5");
    PutJournal(Journal(OldLevel));
    faults::StepFaults broken(faults::AtStep::FailFrom, 1, EROFS, "stickpad.ini");
    EXPECT_EQ(ApplyJournal(Folder()).outcome, JournalOutcome::Undone);
    EXPECT_FALSE(JournalThere());
}

// A temporary name is a dot, the target's name, ".~" and six letters or digits. The false entries
// each break one part of that pattern or lack the suffix altogether.
TEST_F(JournalApplyTest, TheSweepTakesOnlyOurTemporaryFiles)
{
    const std::vector<std::pair<std::string, bool>> names = {
        {".1.~Ab3xYz", true},
        {".stickpad.ini.~q1W2e3", true},
        {".stickpad.journal.~zzzzzz", true},
        {"1", false},
        {".stickpad.journal", false},
        {".stickpad.ini.lock", false},
        {"..~abcdef", false},       // no name before the suffix
        {".1.~abc12", false},       // five random characters
        {".1.~abc1234", false},     // seven
        {".1.~ab-12_", false},      // not letters and digits
        {"notes.~abcdef", false},   // no leading dot
    };
    for (const auto& [name, _] : names)
        Put(name, "x");
    // A directory and a symbolic link whose names do fit the pattern: the sweep must pass over
    // both, which the count of 3 below confirms.
    ASSERT_EQ(mkdir(Path(".dir.~abcdef").c_str(), 0700), 0);
    ASSERT_EQ(symlink("1", Path(".link.~abcdef").c_str()), 0);

    EXPECT_EQ(SweepTemporaryFiles(Folder()), 3);
    for (const auto& [name, swept] : names)
        EXPECT_EQ(access(Path(name).c_str(), F_OK) != 0, swept) << name;
    EXPECT_EQ(access(Path(".dir.~abcdef").c_str(), F_OK), 0);
    EXPECT_EQ(access(Path("1").c_str(), F_OK), 0); // the link's target
}

// With the settings unwritable, the new file cannot get its keys. Going back works if both keys
// are still old and the backup holds the old file. Once one key is new, either direction needs a
// settings write, so the journal waits.
TEST_F(JournalApplyTest, WhereNoKeyCanBeWrittenTheOldFileGoesBackUnderItsName)
{
    struct Case {
        const char* name;
        LevelState disk;
        // Whether the old note file is also there under JournalBackupName.
        bool backup;
        JournalOutcome outcome;
    };
    const Case cases[] = {
        {"old keys, second name there", {NewLevel.file, OldLevel.lengths, OldLevel.children}, true,
         JournalOutcome::Undone},
        {"old keys, no second name", {NewLevel.file, OldLevel.lengths, OldLevel.children}, false,
         JournalOutcome::Pending},
        {"one key already new", {NewLevel.file, NewLevel.lengths, OldLevel.children}, true, JournalOutcome::Pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a backup left by an earlier case, so that the case without one really has none.
        unlink(Path(std::string(JournalBackupName)).c_str());
        PutLevel(c.disk.file, c.disk.lengths, c.disk.children, "5");
        PutJournal(Journal(OldLevel));
        if (c.backup)
            Put(std::string(JournalBackupName), OldLevel.file);
        faults::StepFaults broken(faults::AtStep::FailFrom, 1, EROFS, "stickpad.ini");
        EXPECT_EQ(ApplyJournal(Folder()).outcome, c.outcome);
        // An undo brings back the old bytes; a pending journal leaves the new file untouched.
        EXPECT_EQ(Get("3"), c.outcome == JournalOutcome::Undone ? OldLevel.file : NewLevel.file);
        // Compared with what was put on disk, as no case may change a key here.
        EXPECT_EQ(Key("Index", "ItemLenList3"), std::string(c.disk.lengths).substr(1));
        EXPECT_EQ(JournalThere(), c.outcome == JournalOutcome::Pending);
    }
}
