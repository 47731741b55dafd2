// The note store's reads: a level of 1,000 items (files and split), the split
// alone, and the numbers in use in a folder of 10,000 levels.

#include "store/note_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace stickpad::store;

namespace {

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "benchstore.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder.directory = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder.directory, ignored);
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder.FilePath(name), std::ios::binary) << bytes;
    }

    StoreFolder folder;
};

struct Level {
    std::string bytes;
    std::string lengths;
    std::string children;
};

// A level of `count` items of one or two lines, every other one with a level below.
Level MakeLevel(int count, int firstChild)
{
    Level level;
    std::vector<int64_t> lengths, children;
    for (int i = 0; i < count; ++i) {
        std::string text = "Note number " + std::to_string(i) + (i % 2 ? "\r\nwith a second line" : "");
        level.bytes += text;
        lengths.push_back(int64_t(text.size()));
        children.push_back(i % 2 ? firstChild + i : 0);
    }
    level.lengths = FormatNumberList(lengths);
    level.children = FormatNumberList(children);
    return level;
}

void BM_ReadLevelOf1000Items(benchmark::State& state)
{
    BenchFolder store;
    Level level = MakeLevel(1000, 2);
    store.Put("1", level.bytes);
    store.Put("stickpad.ini", "[Settings]\nNextFileNumber= 1002\n[Index]\nItemLenList1=" + level.lengths +
                                  "\nChildren1=" + level.children + "\n");
    for (auto _ : state) {
        LevelRead read = ReadLevel(store.folder, "1");
        if (read.items.size() != 1000)
            state.SkipWithError("wrong item count");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadLevelOf1000Items)->Unit(benchmark::kMicrosecond);

void BM_SplitLevelOf1000Items(benchmark::State& state)
{
    Level level = MakeLevel(1000, 2);
    for (auto _ : state) {
        std::vector<Item> items =
            SplitLevel(level.bytes, ParseNumberList(level.lengths), ParseNumberList(level.children));
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_SplitLevelOf1000Items)->Unit(benchmark::kMicrosecond);

// 10,000 levels of 5 items each: 10,000 note files and 20,000 index keys.
void PutManyLevels(const BenchFolder& store, int levels)
{
    std::string ini = "[Settings]\nNextFileNumber= " + std::to_string(levels + 1) + "\n[Index]\n";
    for (int n = 1; n <= levels; ++n) {
        Level level = MakeLevel(5, n);
        store.Put(std::to_string(n), level.bytes);
        ini += "ItemLenList" + std::to_string(n) + "=" + level.lengths + "\n";
        ini += "Children" + std::to_string(n) + "=" + level.children + "\n";
    }
    store.Put("stickpad.ini", ini);
}

void BM_HighestLevelInUseOf10000Levels(benchmark::State& state)
{
    BenchFolder store;
    PutManyLevels(store, 10000);
    for (auto _ : state) {
        int32_t highest = HighestLevelInUse(store.folder);
        if (highest != 10003)
            state.SkipWithError("wrong highest level");
        benchmark::DoNotOptimize(highest);
    }
}
BENCHMARK(BM_HighestLevelInUseOf10000Levels)->Unit(benchmark::kMillisecond);

// One level read from a settings file that holds 10,000 levels' index keys.
void BM_ReadLevelAmong10000Levels(benchmark::State& state)
{
    BenchFolder store;
    PutManyLevels(store, 10000);
    for (auto _ : state) {
        LevelRead read = ReadLevel(store.folder, "9999");
        if (read.items.size() != 5)
            state.SkipWithError("wrong item count");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadLevelAmong10000Levels)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One whole index value from the same file: the profile reader's share of
// the level read above (it reads and parses the file on every call).
void BM_ReadIndexValueAmong10000Levels(benchmark::State& state)
{
    BenchFolder store;
    PutManyLevels(store, 10000);
    const std::string iniPath = store.folder.IniPath();
    for (auto _ : state) {
        std::string value = ReadIndexValue(iniPath, "Children9999");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ReadIndexValueAmong10000Levels)->Unit(benchmark::kMicrosecond);

} // namespace
