// The program around the atomic save: the start finishes an unfinished
// save before it reads anything, sweeps what killed writers left, tells a
// journal it cannot apply once and saves nothing over it; a save that fails
// at any step keeps the messages the program shows and the old level whole.

#include "faults/file_step_faults.h"
#include "stickpad_fixture.h"

#include "store/save_journal.h"

#include "engine/number_text.h"
#include "engine/runtime.h"
#include "stick_pad.h"

#include <sys/stat.h>
#include <unistd.h>

using Strings = std::vector<std::string>;
using Numbers = std::vector<int64_t>;
using namespace stickpad::store;

namespace {

// A save of level 1 from {"abc"} to {"ab", "x\r\ny"} with the counter raised
// to 9, cut short after its note file was replaced.
SaveJournal CutShortSave()
{
    SaveJournal journal;
    journal.level = "1";
    journal.lengths = " 2 4";
    journal.children = " 0 0";
    journal.nextFileNumber = 9;
    journal.newFile = StampOf("abx\r\ny");
    journal.oldLengths = "3";
    journal.oldChildren = "0";
    journal.oldFile = StampOf("abc");
    return journal;
}

} // namespace

TEST_F(StickPadTest, AStartFinishesACutShortSaveBeforeItReadsTheCounter)
{
    WriteIni("[Settings]\nNextFileNumber= 5\n[Index]\nItemLenList1= 3\nChildren1= 0\n");
    WriteFile("1", "abx\r\ny");
    WriteFile(std::string(JournalFileName), FormatJournal(CutShortSave()));
    WriteFile(".1.~k1LL3d", "half a note");
    Start();
    EXPECT_EQ(Items(), (Strings{"ab", "x\r\ny"}));
    EXPECT_FALSE(Exists(std::string(JournalFileName)));
    EXPECT_FALSE(Exists(".1.~k1LL3d"));
    // The counter read at start is the journal's: a new level takes 9.
    Select(0);
    Key(VK_RETURN);
    EXPECT_EQ(ShownLevel(), "9");
    EXPECT_EQ(IniValue("Settings", "NextFileNumber"), " 10");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StickPadTest, AJournalThatCannotBeAppliedIsToldOnceAndNotSavedOver)
{
    WriteIni("[Settings]\nNextFileNumber= 5\n[Index]\nItemLenList1= 3\nChildren1= 0\n");
    WriteFile("1", "abx\r\ny");
    const std::string journal = FormatJournal(CutShortSave());
    WriteFile(std::string(JournalFileName), journal);
    {
        faults::StepFaults readOnly(faults::AtStep::FailFrom, 1, EROFS, "stickpad.ini");
        Start();
        Main()["RowPick1"].AddItem("more");
        Close();
    }
    // Told once at start; the save at the end says why it wrote nothing.
    size_t toldAtStart = 0;
    for (const ShownBox& box : boxes)
        toldAtStart += box.text.rfind("A save of level 1 that was cut short could not be finished", 0) == 0;
    EXPECT_EQ(toldAtStart, 1u);
    EXPECT_EQ(ReadFile(std::string(JournalFileName)), journal);
    EXPECT_EQ(ReadFile("1"), "abx\r\ny");
    EXPECT_TRUE(BoxShown("could not be saved"));
    // Once the settings file takes writes again, the next start finishes it.
    m_program.reset();
    engine::ReleaseInstanceLock();
    boxes.clear();
    Start();
    EXPECT_EQ(Items(), (Strings{"ab", "x\r\ny"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StickPadTest, ASaveThatFailsAtAnyStepKeepsItsMessagesAndTheOldLevel)
{
    const std::string ini = "[Settings]\nNextFileNumber= 5\n[Index]\nItemLenList1= 3 0 5\nChildren1= 0 0 0\n";
    const Strings before{"abc", "", "d\r\nef"}, after{"abc", "", "d\r\nef", "new\r\nitem"};
    int steps = 0;
    {
        WriteIni(ini);
        WriteFile("1", "abcd\r\nef");
        Start();
        Main()["RowPick1"].AddItem("new\r\nitem");
        faults::StepFaults counting(faults::AtStep::Count, 0, EIO, "/");
        stickpad::SaveLevel();
        steps = counting.Seen();
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
    ASSERT_GE(steps, 10);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("failing step " + std::to_string(k));
        WriteIni(ini);
        WriteFile("1", "abcd\r\nef");
        boxes.clear();
        Start();
        Main()["RowPick1"].AddItem("new\r\nitem");
        std::string failedPath;
        {
            faults::StepFaults failing(faults::AtStep::Fail, k, ENOSPC);
            stickpad::SaveLevel();
            failedPath = faults::Plan().failedPath;
        }
        // One failing key: its message alone. Anything else that fails
        // before the level is on disk: the note-file message.
        const bool settingsFailed = failedPath.find("stickpad.ini") != std::string::npos;
        if (settingsFailed) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Error updating INI file!");
        }
        for (const ShownBox& box : boxes)
            EXPECT_TRUE(box.text == "Error updating INI file!" ||
                        box.text.find("could not be saved") != std::string::npos)
                << box.text;
        m_program.reset(); // a crash right after the save
        engine::ReleaseInstanceLock();
        boxes.clear();
        Start();
        const Strings shown = Items();
        EXPECT_TRUE(shown == before || shown == after) << "a mix after step " << k;
        if (settingsFailed) {
            EXPECT_EQ(shown, before);
        }
        EXPECT_GE(engine::Val(IniValue("Settings", "NextFileNumber")), 5);
        EXPECT_TRUE(boxes.empty());
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
}

TEST_F(StickPadTest, AProgramKilledAtAnyStepOfItsSaveStartsWithOneLevelOrTheOther)
{
    const std::string ini = "[Settings]\nNextFileNumber= 5\n[Index]\nItemLenList1= 3 0 5\nChildren1= 0 0 0\n";
    const Strings before{"abc", "", "d\r\nef"}, after{"", "d\r\nef", "new\r\nitem"};
    auto changeTheLevel = [this] {
        engine::ControlRef list = Main()["RowPick1"];
        list.RemoveItem(0);
        list.AddItem("new\r\nitem");
        stickpad::App().NextFileNumber = 8;
    };
    int steps = 0;
    {
        WriteIni(ini);
        WriteFile("1", "abcd\r\nef");
        Start();
        changeTheLevel();
        faults::StepFaults counting(faults::AtStep::Count, 0, EIO, "/");
        stickpad::SaveLevel();
        steps = counting.Seen();
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
    int endedAfter = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k));
        WriteIni(ini);
        WriteFile("1", "abcd\r\nef");
        Start();
        changeTheLevel();
        ASSERT_TRUE(faults::RunKilledAtStep(k, [] { stickpad::SaveLevel(); }));
        m_program.reset(); // this copy never saves: it stands for the killed one
        engine::ReleaseInstanceLock();
        Start();
        const Strings shown = Items();
        EXPECT_TRUE(shown == before || shown == after) << "a mix";
        endedAfter += shown == after;
        const double counter = engine::Val(IniValue("Settings", "NextFileNumber"));
        EXPECT_EQ(counter, shown == after ? 8 : 5);
        EXPECT_FALSE(Exists(std::string(JournalFileName)));
        EXPECT_TRUE(boxes.empty());
        m_program.reset();
        engine::ReleaseInstanceLock();
    }
    EXPECT_GT(endedAfter, 0);
}
