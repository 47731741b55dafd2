// The profile functions on a big file: 20,000 keys (the index of a large
// note tree). A write is one read, one parse, one pass to build the new text
// and the atomic replace; the figures with and without the disk flushes show
// how much of a write is the waiting for the disk.
//
// The read of the last key of an unchanged file is measured at 1, 1,000,
// 20,000 and 100,000 keys in one run, the sizes taken in turn, and reported
// with each size's ratio to the one-key file: it must not grow with the file.
//
// The file is made in a fresh folder under the current folder, or under
// STICKPAD_BENCH_DIR when that is set (to measure another disk).

#include "kernel/atomic_file.h"
#include "kernel/profile_file.h"
#include "platform/kernel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int KeyCount = 20000;

class BigProfile {
public:
    explicit BigProfile(int keyCount = KeyCount)
    {
        const char* base = std::getenv("STICKPAD_BENCH_DIR");
        std::string pattern = std::string(base ? base : ".") + "/bench_profile.XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_file = m_folder + "/stickpad.ini";
        std::ofstream out(m_file, std::ios::binary);
        out << "[Settings]\r\nTop= 1200\r\nLeft= 2355\r\n\r\n[Index]\r\n";
        m_lastKey = "Children" + std::to_string(keyCount < 2 ? 0 : keyCount / 2 - 1);
        if (keyCount < 2)
            out << m_lastKey << "= 0\r\n";
        for (int i = 0; i < keyCount / 2; ++i)
            out << "ItemLenList" << i << "= 12 40 7 310 22\r\nChildren" << i << "= 0 " << i + 1 << " 0 0 0\r\n";
    }
    ~BigProfile() { std::filesystem::remove_all(m_folder); }
    const char* File() const { return m_file.c_str(); }
    const std::string& LastKey() const { return m_lastKey; }

private:
    std::string m_folder;
    std::string m_file;
    std::string m_lastKey;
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
        const std::string value = std::string(" ").append(std::to_string(++round));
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

// Microseconds for one read of the last key, averaged over `count` reads.
double ReadMicroseconds(const BigProfile& profile, int count)
{
    char buffer[255];
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        int n = GetPrivateProfileString("Index", profile.LastKey().c_str(), "", buffer, sizeof buffer, profile.File());
        benchmark::DoNotOptimize(n);
    }
    std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

void BM_ReadLastKeyAtEachSize(benchmark::State& state)
{
    const int sizes[] = {1, 1000, 20000, 100000};
    std::vector<BigProfile> files;
    files.reserve(std::size(sizes));
    for (int keys : sizes)
        files.emplace_back(keys);
    // The files' times must lie behind the clock before a parse is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const BigProfile& file : files)
        ReadMicroseconds(file, 2); // the one parse of each file, then its index at the first kept read
    std::vector<double> micros(std::size(sizes), 0.0);
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i)
            micros[i] += ReadMicroseconds(files[i], 200);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string keys = std::to_string(sizes[i]);
        state.counters["us_" + keys] = micros[i] / double(state.iterations());
        if (i > 0)
            state.counters["ratio_" + keys] = micros[i] / micros[0];
    }
}
BENCHMARK(BM_ReadLastKeyAtEachSize)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
