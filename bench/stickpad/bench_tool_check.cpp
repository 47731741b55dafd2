// stickpad-tool's `check` and `export` over a store of 10,000 levels: a tree
// ten wide (each level holds its back item, up to ten items with a level
// below and two of plain text), or one chain 10,000 levels deep; the index in
// one stickpad.ini of 20,000 keys.

#include "store_check.h"
#include "export/store_export.h"

#include "store/note_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace stickpad;

namespace {

constexpr int Levels = 10000;
enum class Shape { Wide, Chain };

// mkdtemp rewrites the six X characters inside the string's own buffer, so the pattern must be
// writable and end in them. What comes back is the finished name of a folder that now exists, and
// the caller has to delete it.
std::string MakeTemporaryFolder(const char* stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + ".XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Building and deleting the store happen in the constructor and destructor, so a benchmark that
// makes one before its loop keeps both out of the timed part.
class LargeStore {
public:
    explicit LargeStore(Shape shape)
    {
        const int fanout = shape == Shape::Wide ? 10 : 1;
        folder.directory = MakeTemporaryFolder("benchtool");
        std::string index;
        for (int level = 1; level <= Levels; ++level) {
            std::string bytes;
            std::vector<int64_t> lengths, children;
            // Text, length and child go in together, so the three stay in step: entry n of both
            // lists describes the nth stretch of bytes. Lengths count bytes, with the line break
            // as two. A child of 0 means no level below.
            auto add = [&](const std::string& text, int64_t child) {
                bytes += text;
                lengths.push_back(int64_t(text.size()));
                children.push_back(child);
            };
            // The back item names the parent by undoing the child formula below. Ten wide, level
            // 12 gives (12 - 2) / 10 + 1 = 2; in a chain, level 12 gives 11. Level 1 has no parent
            // and gets no back item.
            if (level > 1)
                add(std::string(store::BackItemText), (level - 2) / fanout + 1);
            for (int k = 0; k < fanout; ++k) {
                // Ten wide, level 1 leads to 2 to 11 and level 2 to 12 to 21, so no number is used
                // twice. Numbers past Levels are dropped: level 1000 would reach 10,001 and keeps
                // nine children.
                const int child = fanout * (level - 1) + 2 + k;
                if (child <= Levels)
                    add("Level " + std::to_string(child) + "\r\nits second line", child);
            }
            add("Plain note of level " + std::to_string(level), 0);
            add("Another, <with> [marks](x) *here*", 0);
            std::ofstream(folder.FilePath(std::to_string(level)), std::ios::binary) << bytes;
            index += "ItemLenList" + std::to_string(level) + "=" + store::FormatNumberList(lengths) + "\n";
            index += "Children" + std::to_string(level) + "=" + store::FormatNumberList(children) + "\n";
        }
        std::ofstream(folder.IniPath(), std::ios::binary)
            << "[Settings]\nTopFile= 1\nNextFileNumber= " << Levels + 1 << "\n[Index]\n"
            << index;
    }
    ~LargeStore()
    {
        // The overload that takes an error code reports a failed removal there instead of throwing
        // out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder.directory, ignored);
    }

    store::StoreFolder folder;
};

void BM_CheckStoreOf10000Levels(benchmark::State& state)
{
    LargeStore store(state.range(0) == 0 ? Shape::Wide : Shape::Chain);
    for (auto _ : state) {
        const tool::CheckReport report = tool::CheckStore(store.folder);
        if (!report.Whole())
            state.SkipWithError(("the store is not whole: " + report.findings.front().what).c_str());
        benchmark::DoNotOptimize(report);
    }
    state.counters["levels"] = Levels;
}
// Argument 0: ten wide; 1: a chain.
BENCHMARK(BM_CheckStoreOf10000Levels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportStoreOf10000Levels(benchmark::State& state)
{
    LargeStore store(Shape::Wide);
    const tool::ExportFormat format = state.range(0) == 0 ? tool::ExportFormat::Markdown : tool::ExportFormat::Html;
    for (auto _ : state) {
        // Only the export is timed. Each round gets a new parent folder, so "out" does not exist
        // yet when the export starts, and the parent is removed again with the clock stopped.
        state.PauseTiming();
        const std::string parent = MakeTemporaryFolder("benchexport");
        state.ResumeTiming();
        const tool::ExportReport report = tool::ExportStore(store.folder, parent + "/out", format);
        if (!report.written)
            state.SkipWithError(("the export failed: " + report.error).c_str());
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(parent, ignored);
        state.ResumeTiming();
    }
    state.counters["levels"] = Levels;
}
// Argument 0: Markdown; 1: HTML.
BENCHMARK(BM_ExportStoreOf10000Levels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
