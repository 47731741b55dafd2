// The notes program's own costs, on the headless backend with the real
// control libraries and forms: saving and loading a level of 1,000 items,
// opening a level when stickpad.ini holds the index of 10,000 levels (with
// and without the disk flushes), and one character typed into a 1 MB note.
//
// The program folder is made under the current folder, or under
// STICKPAD_BENCH_DIR when that is set (to measure another disk).

#include "forms/stickpad_forms.h"
#include "stick_pad.h"

#include "engine/program.h"
#include "engine/runtime.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int ItemCount = 1000;
constexpr int LevelCount = 10000;

// One running program on a folder prepared by `fill`, for the whole run of a benchmark.
class Session {
public:
    template <typename Fill>
    explicit Session(Fill fill)
    {
        const char* base = std::getenv("STICKPAD_BENCH_DIR");
        std::string pattern = std::string(base ? base : ".") + "/bench_stickpad.XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        fill(m_folder);
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        if (!PlatformInit(options))
            std::abort();
        engine::SetAppPath(m_folder);
        m_program = std::make_unique<engine::Program>(engine::ProgramOptions{{}, "Stick Pad"});
        for (const char* library : {"ROWPICK.VBX", "MSGTAP.VBX", "THREED.VBX"})
            if (!m_program->LoadControlLibrary(library))
                std::abort();
        stickpad::AddForms(*m_program, m_folder);
        stickpad::Start(*m_program);
        m_program->DoEvents();
    }
    ~Session()
    {
        m_program.reset();
        engine::ReleaseInstanceLock();
        PlatformShutdown();
        std::filesystem::remove_all(m_folder);
    }
    engine::Program& Program() { return *m_program; }

private:
    std::string m_folder;
    std::unique_ptr<engine::Program> m_program;
};

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Level 1 with 1,000 items of about 40 bytes, none with a level below.
void ThousandItems(const std::string& folder)
{
    std::string file, lengths, children;
    for (int i = 0; i < ItemCount; ++i) {
        std::string item = "Note number " + std::to_string(i) + ", a line of an ordinary note.";
        file += item;
        lengths += " " + std::to_string(item.size());
        children += " 0";
    }
    WriteText(folder + "/1", file);
    WriteText(folder + "/stickpad.ini",
              "[Settings]\ntimerseconds=0\n[Index]\nItemLenList1=" + lengths + "\nChildren1=" + children + "\n");
}

// 10,000 levels in the index: level 1 leads to levels 2 to 10,001.
void TenThousandLevels(const std::string& folder)
{
    std::string ini = "[Settings]\ntimerseconds=0\nNextFileNumber= " + std::to_string(LevelCount + 2) + "\n[Index]\n";
    std::string top, lengths, children;
    for (int i = 0; i < 5; ++i) {
        top += "item" + std::to_string(i);
        lengths += " 5";
        children += " " + std::to_string(i + 2);
    }
    ini += "ItemLenList1=" + lengths + "\nChildren1=" + children + "\n";
    for (int level = 2; level < LevelCount + 2; ++level)
        ini += "ItemLenList" + std::to_string(level) + "= 4 12 30\nChildren" + std::to_string(level) + "= 1 0 0\n";
    WriteText(folder + "/stickpad.ini", ini);
    WriteText(folder + "/1", top);
    for (int level = 2; level < 7; ++level)
        WriteText(folder + "/" + std::to_string(level), "<..<" + std::string(12, 'a') + std::string(30, 'b'));
}

void BM_SaveLevelOf1000Items(benchmark::State& state)
{
    Session session(ThousandItems);
    platform::SetFileSyncEnabled(state.range(0) != 0);
    for (auto _ : state)
        stickpad::SaveLevel();
    platform::SetFileSyncEnabled(true);
}
BENCHMARK(BM_SaveLevelOf1000Items)->ArgName("fsync")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLevelOf1000Items(benchmark::State& state)
{
    Session session(ThousandItems);
    for (auto _ : state) {
        stickpad::LoadLevel("1");
        session.Program().DoEvents(); // the one repaint of the refilled list
    }
}
BENCHMARK(BM_LoadLevelOf1000Items)->Unit(benchmark::kMillisecond)->UseRealTime();

// Down into a level and back up: two opens, each a save of the level left and
// a load of the other, in a settings file of 20,000 index keys.
void BM_OpenLevelAmong10000(benchmark::State& state)
{
    Session session(TenThousandLevels);
    platform::SetFileSyncEnabled(state.range(0) != 0);
    engine::ControlRef list = session.Program().GetForm("frmStickpad")["RowPick1"];
    for (auto _ : state) {
        list.Set("ListIndex", 2);
        stickpad::OpenLevel();
        list.Set("ListIndex", 0);
        stickpad::OpenLevel();
        session.Program().DoEvents();
    }
    state.counters["opens"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    platform::SetFileSyncEnabled(true);
}
BENCHMARK(BM_OpenLevelAmong10000)->ArgName("fsync")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One character typed into the middle of a 1 MB note in the editing box,
// with the change it reports and the repaint it causes.
void BM_TypeOneCharacterIn1MBNote(benchmark::State& state)
{
    Session session([](const std::string& folder) {
        std::string note;
        while (note.size() < (1u << 20))
            note += "A paragraph of a long note, long enough to wrap over a few rows of the box.\r\n";
        WriteText(folder + "/1", note);
        WriteText(folder + "/stickpad.ini", "[Settings]\ntimerseconds=0\n[Index]\nItemLenList1= " +
                                                std::to_string(note.size()) + "\nChildren1= 0\n");
    });
    engine::Form& form = session.Program().GetForm("frmStickpad");
    stickpad::EditItem();
    session.Program().DoEvents();
    form["Text1"].Set("SelStart", 1 << 19);
    session.Program().DoEvents();
    for (auto _ : state) {
        headless::TypeText("x");
        session.Program().DoEvents();
    }
}
BENCHMARK(BM_TypeOneCharacterIn1MBNote)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
