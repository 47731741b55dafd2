// Long random sequences of the user's commands on the headless program
// (insert, delete, edit with random text, up, down, select, open a level and
// go back, the autosave tick, close and start again, the process ending
// without its unload handler, and the process killed at a random step of a
// save), checked against the reference model after
// every command and, after every start, every level on disk against the
// model's saved tree.
//
// Each run prints its seed. STICKPAD_MODEL_SEED=<n> replays one seed;
// STICKPAD_MODEL_STEPS=<n> sets the length of each run (longer by hand).

#include "faults/file_step_faults.h"
#include "notes_model.h"
#include "stickpad_fixture.h"

#include "stick_pad.h"
#include "store/note_store.h"

#include "engine/number_text.h"
#include "engine/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <random>

namespace stickpad::store {
// Items in a failure's message as text, not bytes.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << "{\"" << item.text << "\", " << item.child << "}";
}
} // namespace stickpad::store

namespace {

uint64_t FromEnvironment(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class RandomCommandsTest : public StickPadTest {
protected:
    std::mt19937_64 m_random;
    model::NotesModel m_model;

    size_t Pick(size_t count) { return size_t(m_random() % count); }

    std::string RandomText()
    {
        static const char* const Pieces[] = {"a", "note", " ", "\r\n", "\xc3\xa9", "<..<", "", "42", "x\r\ny"};
        std::string text;
        if (Pick(20) == 0)
            return std::string(200 + Pick(200), char('a' + Pick(26))); // longer than a profile value's 254
        for (size_t n = Pick(6); n > 0; --n)
            text += Pieces[Pick(std::size(Pieces))];
        return text;
    }

    void StartBoth()
    {
        // Each start of the program is a process of its own, which a run of
        // thousands of starts in one test process must stand in for: the
        // platform hands out window handles afresh only when it starts again.
        if (++m_startsOnThisPlatform > 200) {
            StartPlatformAgain();
            m_startsOnThisPlatform = 1;
        }
        Start();
        m_model.Start(Main()["Text1"].Get("Text").AsString());
    }

    int m_startsOnThisPlatform = 0;

    // The platform stopped and started again, on a new folder holding what the
    // old one held.
    void StartPlatformAgain()
    {
        const std::string holding = m_dir + ".holding";
        std::filesystem::copy(m_dir, holding, std::filesystem::copy_options::recursive);
        TearDown();
        SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(holding))
            std::filesystem::copy(entry.path(), m_dir + "/" + entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(holding);
    }

    void EndProcess()
    {
        m_program.reset();
        engine::ReleaseInstanceLock();
    }

    // One command, on the program and on the model alike; answers its name.
    std::string Step()
    {
        const bool editing = m_model.editing;
        const size_t choice = Pick(100);
        if (editing) {
            if (choice < 45) {
                std::string text = RandomText();
                Main()["Text1"].Set("Text", text);
                m_model.SetEditText(text);
                return "type";
            }
            if (choice < 75) {
                stickpad::EndEditing();
                m_model.EndEdit();
                return "end edit";
            }
        } else {
            const int32_t count = int32_t(m_model.items.size());
            if (choice < 15) {
                stickpad::ItemInsert();
                m_model.Insert();
                return "insert";
            }
            if (choice < 22) {
                stickpad::ItemDelete();
                m_model.Delete();
                return "delete";
            }
            if (choice < 28) {
                stickpad::ItemUp();
                m_model.Up();
                return "up";
            }
            if (choice < 34) {
                stickpad::ItemDown();
                m_model.Down();
                return "down";
            }
            if (choice < 48 && count > 0) {
                const int32_t index = int32_t(Pick(size_t(count)));
                Select(index);
                m_model.Select(index);
                return "select " + std::to_string(index);
            }
            if (choice < 62) {
                stickpad::EditItem();
                m_model.BeginEdit();
                return "edit";
            }
            if (choice < 75) {
                stickpad::OpenLevel();
                m_model.Open();
                return "open";
            }
        }
        if (choice < 88) {
            Wait(2100, 700);
            m_model.TimerTick();
            return "tick";
        }
        if (choice < 93) {
            Close();
            m_model.Close();
            EndProcess();
            StartBoth();
            CheckTreeOnDisk();
            return "close and start";
        }
        if (choice < 97) {
            EndProcess();
            StartBoth();
            CheckTreeOnDisk();
            return "end without unload, start";
        }
        return KilledWhileSaving();
    }

    // The process is killed at a random step of a save (in a child made for
    // it); the next start must find the shown level whole as it was saved
    // before or as the save would write it, and the model takes that one.
    std::string KilledWhileSaving()
    {
        const int step = 1 + int(Pick(26));
        const bool killed = faults::RunKilledAtStep(step, [] { stickpad::SaveLevel(); });
        const model::Level before = m_model.saved.count(m_model.shown) ? m_model.saved[m_model.shown] : model::Level{};
        const model::Level after = m_model.LevelAsSaved();
        EndProcess();
        Start();
        const stickpad::store::LevelRead read =
            stickpad::store::ReadLevel(stickpad::store::StoreFolder{m_dir}, std::to_string(m_model.shown));
        std::vector<model::Item> onDisk;
        for (const stickpad::store::Item& item : read.items)
            onDisk.push_back({item.text, item.child});
        EXPECT_TRUE(onDisk == after || onDisk == before) << "a mix after a kill at step " << step;
        if (onDisk == after && !(onDisk == before && m_model.savedCounter == CounterOnDisk()))
            m_model.Saved();
        m_model.Start(Main()["Text1"].Get("Text").AsString());
        CheckTreeOnDisk();
        return std::string(killed ? "killed" : "not killed") + " at step " + std::to_string(step) + " of a save";
    }

    int32_t CounterOnDisk() { return int32_t(engine::Val(IniValue("Settings", "NextFileNumber"))); }

    void CheckShown()
    {
        std::vector<std::string> texts;
        std::vector<int64_t> children;
        for (const model::Item& item : m_model.items) {
            texts.push_back(item.text);
            children.push_back(item.child);
        }
        // While the box is open its text is the item's; the list keeps the old one.
        ASSERT_EQ(Items(), texts);
        ASSERT_EQ(Children(), children);
        ASSERT_EQ(ShownLevel(), std::to_string(m_model.shown));
        ASSERT_EQ(Selected(), m_model.selected);
        ASSERT_EQ(Editing(), m_model.editing);
        if (m_model.editing) {
            ASSERT_EQ(Main()["Text1"].Get("Text").AsString(), m_model.editText);
        }
        ASSERT_EQ(stickpad::App().NextFileNumber, m_model.counter);
    }

    void CheckTreeOnDisk()
    {
        const stickpad::store::StoreFolder folder{m_dir};
        for (const auto& [number, items] : m_model.saved) {
            stickpad::store::LevelRead read = stickpad::store::ReadLevel(folder, std::to_string(number));
            std::vector<stickpad::store::Item> expected;
            for (const model::Item& item : items)
                expected.push_back({item.text, item.child});
            ASSERT_TRUE(read.complete) << "level " << number;
            ASSERT_EQ(read.items, expected) << "level " << number;
        }
        if (!m_model.saved.empty()) {
            ASSERT_EQ(IniValue("Settings", "NextFileNumber"), " " + std::to_string(m_model.savedCounter));
        }
        ASSERT_FALSE(Exists(".stickpad.journal"));
    }

    void RunSeed(uint64_t seed, uint64_t steps)
    {
        std::fprintf(stderr, "model run: STICKPAD_MODEL_SEED=%llu, %llu steps\n", (unsigned long long)seed,
                     (unsigned long long)steps);
        m_random.seed(seed);
        m_model = model::NotesModel();
        StartBoth();
        std::deque<std::string> recent; // the commands that led to a failure
        for (uint64_t step = 1; step <= steps; ++step) {
            const std::string command = Step();
            recent.push_back(std::to_string(step) + ":" + command);
            if (recent.size() > 40)
                recent.pop_front();
            std::string history;
            for (const std::string& entry : recent)
                history += entry + " ";
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + command +
                         ")\nthe last commands: " + history);
            CheckShown();
            if (HasFatalFailure()) {
                KeepFolderOfFailure(seed);
                return;
            }
        }
        Close();
        m_model.Close();
        EndProcess();
        StartBoth();
        SCOPED_TRACE("seed " + std::to_string(seed) + ", the last start");
        CheckTreeOnDisk();
        CheckShown();
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }

    // The program folder as the failure left it, for a look by hand.
    void KeepFolderOfFailure(uint64_t seed)
    {
        const std::string kept = m_dir + ".seed" + std::to_string(seed);
        std::error_code ignored;
        std::filesystem::copy(m_dir, kept, std::filesystem::copy_options::recursive, ignored);
        std::fprintf(stderr, "model run: the folder of the failure is kept in %s\n", kept.c_str());
    }

    void ClearFolder()
    {
        EndProcess();
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            std::filesystem::remove_all(entry.path());
    }
};

} // namespace

TEST_F(RandomCommandsTest, TheTreeOnDiskIsAlwaysTheModels)
{
    const uint64_t steps = FromEnvironment("STICKPAD_MODEL_STEPS", 150);
    if (const char* seed = std::getenv("STICKPAD_MODEL_SEED"); seed && *seed) {
        RunSeed(std::strtoull(seed, nullptr, 10), steps);
        return;
    }
    for (uint64_t seed : {1u, 2u, 3u}) {
        RunSeed(seed, steps);
        if (HasFailure())
            return;
        ClearFolder();
    }
}
