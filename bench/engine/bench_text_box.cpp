// One character typed into the middle of a multi-line TextBox of the form
// engine, with its Change event and the paint, in a 1 KB and a 1 MB note in
// turn, in one run, with the ratio: what a keystroke costs in the notes
// program must not grow with the note (no copy or comparison of the whole
// text per change).

#include "engine/form.h"
#include "engine/program.h"
#include "engine/runtime.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string Note(size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += "A paragraph of a note, long enough to wrap over a few rows of the box.\r\n";
    text.resize(bytes);
    return text;
}

engine::FormLayout NoteForm()
{
    engine::FormLayout layout;
    layout.name = "frmBench";
    layout.window.caption = "bench";
    layout.window.width = 6300;
    layout.window.height = 4800;
    engine::ControlLayout box;
    box.kind = "TextBox";
    box.name = "Text1";
    box.width = 6000;
    box.height = 4500;
    box.settings = {{"MultiLine", true}};
    layout.controls = {box};
    return layout;
}

// Microseconds a key over `keys` keys typed into the middle of `note`, and
// how many Change events they raised.
double TypingMicroseconds(const std::string& note, int keys, int* changes)
{
    char folder[] = "/tmp/bench_text_box.XXXXXX";
    if (!mkdtemp(folder))
        return 0;
    engine::SetAppPath(folder);
    double micros = 0;
    {
        auto program = std::make_unique<engine::Program>();
        engine::Form& form = program->AddForm(NoteForm());
        form.On("Text1", "Change", [changes] { ++*changes; });
        form.Show();
        program->DoEvents();
        engine::ControlRef box = form["Text1"];
        box.Set("Text", note);
        box.SetFocus();
        box.Set("SelStart", int32_t(note.size() / 2));
        program->DoEvents();
        const HWND hwnd = box.Window();
        static constexpr char Sentence[] = "typing into the middle of a note ";
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < keys; ++i) {
            SendMessage(hwnd, WM_CHAR, WPARAM(BYTE(Sentence[size_t(i) % (sizeof Sentence - 1)])), 0);
            UpdateWindow(hwnd);
        }
        std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        micros = elapsed.count() / keys;
    }
    engine::ReleaseInstanceLock();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return micros;
}

void TypeIntoTextBox1KbAnd1Mb(benchmark::State& state)
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    if (!PlatformInit(options)) {
        state.SkipWithError("the headless platform did not start");
        return;
    }
    constexpr int Keys = 300;
    const std::string small = Note(1024);
    const std::string large = Note(1024 * 1024);
    double smallMicros = 0;
    double largeMicros = 0;
    int changes = 0;
    for (auto _ : state) {
        smallMicros += TypingMicroseconds(small, Keys, &changes);
        largeMicros += TypingMicroseconds(large, Keys, &changes);
    }
    PlatformShutdown();
    const double rounds = double(state.iterations());
    state.counters["us_1KB"] = smallMicros / rounds;
    state.counters["us_1MB"] = largeMicros / rounds;
    state.counters["ratio_1MB_1KB"] = largeMicros / smallMicros;
    // One Change per key, and one per Text set.
    state.counters["changes_per_key"] = double(changes) / (rounds * 2 * (Keys + 1));
}
BENCHMARK(TypeIntoTextBox1KbAnd1Mb)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
