// The atomic save under faults: for every step of a save, on levels of no,
// one and many items (multi-line and empty ones among them), the step fails
// as a failing disk would, or the process ends there as a power loss would.
// After each, what the next start finds (the sweep, the journal finished,
// the level read) is the level exactly as before or exactly as after the
// save, and NextFileNumber is not lower.

#include "faults/file_step_faults.h"
#include "store_folder_fixture.h"

#include "store/save_journal.h"

#include "platform/kernel.h"

#include <filesystem>
#include <unistd.h>

using namespace stickpad::store;

namespace {

struct Level {
    const char* name;
    bool stored; // false: the level has no note file and no keys yet
    std::vector<Item> items;
};

const Level NoLevelYet{"no level yet", false, {}};
const Level Empty{"empty", true, {}};
const Level One{"one item", true, {{"only", 0}}};
const Level Many{"many items",
                 true,
                 {{"<..<", 1}, {"first\r\nsecond line", 4}, {"", 0}, {"x", 9}, {"", 0}, {"tail\r\n", 0}}};
const Level SameBytesSplitOtherwise{"the same bytes split otherwise", true, {{"onlyfi", 0}, {"rst", 0}}};

constexpr int64_t CounterBefore = 5;
constexpr int64_t CounterAfter = 12;

std::string Lengths(const std::vector<Item>& items)
{
    std::vector<int64_t> numbers;
    for (const Item& item : items)
        numbers.push_back(int64_t(item.text.size()));
    return FormatNumberList(numbers);
}

std::string Children(const std::vector<Item>& items)
{
    std::vector<int64_t> numbers;
    for (const Item& item : items)
        numbers.push_back(item.child);
    return FormatNumberList(numbers);
}

class LevelSaveFaultsTest : public storetest::StoreFolderTest {
protected:
    // A kill ends the process, not the machine: what reached the system is
    // kept without the flushes, which only cost time here (they are still
    // steps that can fail).
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        platform::SetFileSyncEnabled(false);
    }
    void TearDown() override
    {
        platform::SetFileSyncEnabled(true);
        StoreFolderTest::TearDown();
    }

    void PutOld(const Level& level) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(Folder().directory))
            std::filesystem::remove(entry.path());
        std::string ini = "[Settings]\nNextFileNumber= " + std::to_string(CounterBefore) + "\n[Index]\n";
        if (level.stored) {
            ini += "ItemLenList4=" + Lengths(level.items) + "\nChildren4=" + Children(level.items) + "\n";
            std::string bytes;
            for (const Item& item : level.items)
                bytes += item.text;
            Put("4", bytes);
        }
        Put("stickpad.ini", ini);
    }

    LevelSaved Save(const Level& level) const
    {
        LevelToSave save;
        save.name = "4";
        for (const Item& item : level.items) {
            save.texts.push_back(item.text);
            save.children.push_back(item.child);
        }
        save.nextFileNumber = CounterAfter;
        const std::string ini = Folder().IniPath();
        return SaveLevelAtomically(Folder(), save, [&ini](std::string_view section, std::string_view key,
                                                          const std::string& value) {
            return WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(),
                                             value.c_str(), ini.c_str()) != 0;
        });
    }

    int64_t Counter() const
    {
        return GetPrivateProfileInt("Settings", "NextFileNumber", -1, Folder().IniPath().c_str());
    }

    // What the next start finds; answers whether it is the level after the save.
    bool RestartFindsOneOrTheOther(const Level& before, const Level& after) const
    {
        SweepTemporaryFiles(Folder());
        EXPECT_NE(ApplyJournal(Folder()).outcome, JournalOutcome::Pending);
        for (const auto& entry : std::filesystem::directory_iterator(Folder().directory)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "4" || name == "stickpad.ini" || name == ".stickpad.ini.lock") << "left: " << name;
        }
        LevelRead read = ReadLevel(Folder(), "4");
        EXPECT_TRUE(read.complete);
        // A level without items has no index either way: the items say it all.
        const bool isAfter = read.items == after.items;
        const bool isBefore = read.items == before.items;
        EXPECT_TRUE(isAfter || isBefore) << "a mix of " << before.name << " and " << after.name;
        EXPECT_GE(Counter(), CounterBefore);
        if (isAfter) {
            EXPECT_EQ(Counter(), CounterAfter);
        }
        return isAfter;
    }

    int StepsOfSave(const Level& before, const Level& after)
    {
        PutOld(before);
        int steps = 0;
        {
            faults::StepFaults counting(faults::AtStep::Count, 0);
            EXPECT_EQ(Save(after).stage, SaveStage::Saved);
            steps = counting.Seen();
        }
        EXPECT_TRUE(RestartFindsOneOrTheOther(before, after));
        return steps;
    }
};

const std::pair<Level, Level> Transitions[] = {
    {NoLevelYet, One},  {Empty, Many},  {One, Many}, {Many, Empty},
    {Many, One},        {One, Empty},   {Many, SameBytesSplitOtherwise}, {SameBytesSplitOtherwise, Many},
};

} // namespace

TEST_F(LevelSaveFaultsTest, AFailureAtAnyStepLeavesTheOldLevelWholeOrTheNewOne)
{
    for (const auto& [before, after] : Transitions) {
        SCOPED_TRACE(std::string(before.name) + " to " + after.name);
        const int steps = StepsOfSave(before, after);
        ASSERT_GE(steps, 10); // journal, note file, three keys, each several steps
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("failing step " + std::to_string(k));
            PutOld(before);
            LevelSaved saved;
            {
                faults::StepFaults failing(faults::AtStep::Fail, k, ENOSPC);
                saved = Save(after);
                ASSERT_TRUE(failing.Fired());
            }
            EXPECT_NE(saved.stage, SaveStage::UndoFailed) << saved.error;
            const bool isAfter = RestartFindsOneOrTheOther(before, after);
            // Told a failure: the old level stays (a journal that could not be
            // removed after a whole save is no failure of the save).
            if (saved.stage != SaveStage::Saved && before.items != after.items) {
                EXPECT_FALSE(isAfter);
            }
        }
    }
}

TEST_F(LevelSaveFaultsTest, AKillAtAnyStepLeavesTheOldLevelWholeOrTheNewOne)
{
    for (const auto& [before, after] : Transitions) {
        SCOPED_TRACE(std::string(before.name) + " to " + after.name);
        const int steps = StepsOfSave(before, after);
        int endedAfter = 0;
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k));
            PutOld(before);
            ASSERT_TRUE(faults::RunKilledAtStep(k, [&] { Save(after); }));
            endedAfter += RestartFindsOneOrTheOther(before, after);
        }
        // Killed late enough, the journal carries the save through.
        EXPECT_GT(endedAfter, 0);
    }
}

TEST_F(LevelSaveFaultsTest, ADiskThatStaysBrokenMidSaveIsFinishedByTheJournal)
{
    // The settings file breaks after the first key: the undo cannot put the
    // old lengths back, so the journal stays and the next start settles it.
    for (const auto& [before, after] : Transitions) {
        SCOPED_TRACE(std::string(before.name) + " to " + after.name);
        PutOld(before);
        LevelSaved saved;
        {
            // Each settings write: making the temporary file, a write, the flush, the rename.
            faults::StepFaults broken(faults::AtStep::FailFrom, 5, EIO, "stickpad.ini");
            saved = Save(after);
        }
        EXPECT_EQ(saved.stage, SaveStage::UndoFailed) << saved.error;
        EXPECT_EQ(access(Path(".stickpad.journal").c_str(), F_OK), 0);
        EXPECT_FALSE(RestartFindsOneOrTheOther(before, after));
    }
}

TEST_F(LevelSaveFaultsTest, AfterAKillAStartThatCannotWriteSettingsStillFindsOneOrTheOther)
{
    // A crash, then a start on a full disk: the level is shown whole from
    // what is on disk, and only a crash between two key writes leaves a
    // journal to finish later.
    for (const auto& [before, after] : Transitions) {
        SCOPED_TRACE(std::string(before.name) + " to " + after.name);
        const int steps = StepsOfSave(before, after);
        int pending = 0;
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k));
            PutOld(before);
            ASSERT_TRUE(faults::RunKilledAtStep(k, [&] { Save(after); }));
            JournalApplied applied;
            {
                faults::StepFaults full(faults::AtStep::FailFrom, 1, ENOSPC, "stickpad.ini");
                applied = ApplyJournal(Folder());
            }
            if (applied.outcome == JournalOutcome::Pending) {
                ++pending;
            } else {
                LevelRead read = ReadLevel(Folder(), "4");
                EXPECT_TRUE(read.items == before.items || read.items == after.items);
            }
            RestartFindsOneOrTheOther(before, after);
        }
        // The lengths written, the children not yet: that one point at most
        // (the steps of the second key's write and of the counter's).
        EXPECT_LE(pending, 8);
    }
}
