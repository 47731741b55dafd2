// The profile functions on a big file: 20,000 keys (the index of a large
// note tree). A write is one read, one parse, one pass to build the new text
// and the atomic replace; the figures with and without the disk flushes show
// how much of a write is the waiting for the disk.
//
// The file is made in a fresh folder under the current folder, or under
// STICKPAD_BENCH_DIR when that is set (to measure another disk).

#include "kernel/atomic_file.h"
#include "kernel/profile_file.h"
#include "platform/kernel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int KeyCount = 20000;

class BigProfile {
public:
    BigProfile()
    {
        const char* base = std::getenv("STICKPAD_BENCH_DIR");
        std::string pattern = std::string(base ? base : ".") + "/bench_profile.XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_file = m_folder + "/stickpad.ini";
        std::ofstream out(m_file, std::ios::binary);
        out << "[Settings]\r\nTop= 1200\r\nLeft= 2355\r\n\r\n[Index]\r\n";
        for (int i = 0; i < KeyCount / 2; ++i)
            out << "ItemLenList" << i << "= 12 40 7 310 22\r\nChildren" << i << "= 0 " << i + 1 << " 0 0 0\r\n";
    }
    ~BigProfile() { std::filesystem::remove_all(m_folder); }
    const char* File() const { return m_file.c_str(); }

private:
    std::string m_folder;
    std::string m_file;
};

BigProfile& Profile()
{
    static BigProfile profile;
    return profile;
}

const std::string LastKey = "Children" + std::to_string(KeyCount / 2 - 1);

void WriteOneKey(benchmark::State& state, bool sync)
{
    platform::kernel::SetFileSyncEnabled(sync);
    int round = 0;
    for (auto _ : state) {
        const std::string value = " " + std::to_string(++round);
        if (!WritePrivateProfileString("Index", LastKey.c_str(), value.c_str(), Profile().File()))
            state.SkipWithError("the write failed");
    }
    platform::kernel::SetFileSyncEnabled(true);
}

void BM_WriteOneKeyWithFsync(benchmark::State& state)
{
    WriteOneKey(state, true);
}
BENCHMARK(BM_WriteOneKeyWithFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteOneKeyWithoutFsync(benchmark::State& state)
{
    WriteOneKey(state, false);
}
BENCHMARK(BM_WriteOneKeyWithoutFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLastKey(benchmark::State& state)
{
    char buffer[255];
    for (auto _ : state) {
        int count = GetPrivateProfileString("Index", LastKey.c_str(), "", buffer, sizeof buffer, Profile().File());
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ReadLastKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of a write that is ours alone: parse and build the new text,
// with the file already in memory.
void BM_EditInMemory(benchmark::State& state)
{
    const std::string text = platform::kernel::ReadWholeFile(Profile().File()).bytes;
    for (auto _ : state) {
        platform::kernel::ProfileText profile(text);
        std::string updated = profile.WithValue("Index", LastKey, " 1");
        benchmark::DoNotOptimize(updated.data());
    }
}
BENCHMARK(BM_EditInMemory)->Unit(benchmark::kMillisecond);

} // namespace
