// WinHelp(HELP_CONTENTS) on a help file whose text is one word of 40 KB to
// 320 KB, on the headless platform: the file is read, parsed, laid out with
// the viewer's fonts and shown. Twice the word should cost twice the time.

#include "engine/engine.h"
#include "engine/help_viewer.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void OpenHelpOnOneLongWord(benchmark::State& state)
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    if (!PlatformInit(options)) {
        state.SkipWithError("the headless platform did not start");
        return;
    }
    {
        auto engine = std::make_unique<engine::Engine>();
        engine::help::SetMessageReporter([](HWND, const std::string&) {});
        const std::string path = "/tmp/bench_help_" + std::to_string(::getpid()) + ".hlp";
        std::ofstream(path, std::ios::binary) << "Long Word\n\n" << std::string(size_t(state.range(0)) * 1024, 'w');
        for (auto _ : state) {
            if (!WinHelp(0, path.c_str(), HELP_CONTENTS, 0))
                state.SkipWithError("WinHelp failed");
            WinHelp(0, path.c_str(), HELP_QUIT, 0);
        }
        std::remove(path.c_str());
        engine::help::SetMessageReporter({});
    }
    PlatformShutdown();
}

} // namespace

BENCHMARK(OpenHelpOnOneLongWord)->Arg(40)->Arg(80)->Arg(160)->Arg(320)->Unit(benchmark::kMillisecond);
