// Filling a list window through its messages: 10,000 random texts appended
// (LB_ADDSTRING, unsorted), put in order (LB_ADDSTRING, LBS_SORT) and inserted
// at the front (LB_INSERTSTRING 0). The sorted fill is also run at several
// sizes to show how it grows: the list finds each place by binary search and
// moves at most one block of item pointers, so the growth should be about
// n log n, both with random texts and with texts that arrive in order.

#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <strings.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RandomTexts(int count)
{
    std::mt19937 random(12345);
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    std::vector<std::string> texts;
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string text(size_t(4 + random() % 28), ' ');
        for (char& c : text)
            c = letters[random() % (sizeof letters - 1)];
        texts.push_back(std::move(text));
    }
    return texts;
}

class Platform {
public:
    Platform()
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        m_running = PlatformInit(options);
    }
    ~Platform()
    {
        if (m_running)
            PlatformShutdown();
    }
    bool Running() const { return m_running; }

private:
    bool m_running = false;
};

enum class Fill { Append, Sorted, SortedInOrder, Front };

void FillList(benchmark::State& state, Fill fill)
{
    Platform platform;
    if (!platform.Running()) {
        state.SkipWithError("the headless platform did not start");
        return;
    }
    int count = int(state.range(0));
    std::vector<std::string> texts = RandomTexts(count);
    if (fill == Fill::SortedInOrder)
        std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
    bool sorted = fill == Fill::Sorted || fill == Fill::SortedInOrder;
    LONG style = WS_CHILD | WS_VSCROLL | LBS_NOTIFY | (sorted ? LBS_SORT : 0);
    WNDCLASS parentClass;
    parentClass.lpfnWndProc = DefWindowProc;
    parentClass.lpszClassName = "BenchListParent";
    RegisterClass(&parentClass);
    HWND parent = CreateWindow("BenchListParent", "", WS_OVERLAPPED, 0, 0, 300, 300, 0, 0, 0, nullptr);
    for (auto _ : state) {
        HWND list = CreateWindow("ListBox", "", style, 0, 0, 200, 200, parent, 1, 0, nullptr);
        for (const std::string& text : texts) {
            auto lParam = reinterpret_cast<LPARAM>(text.c_str());
            if (fill == Fill::Front)
                SendMessage(list, LB_INSERTSTRING, 0, lParam);
            else
                SendMessage(list, LB_ADDSTRING, 0, lParam);
        }
        benchmark::DoNotOptimize(SendMessage(list, LB_GETCOUNT, 0, 0));
        state.PauseTiming();
        DestroyWindow(list);
        state.ResumeTiming();
    }
    DestroyWindow(parent);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void BM_AddStringUnsorted(benchmark::State& state) { FillList(state, Fill::Append); }
void BM_AddStringSorted(benchmark::State& state) { FillList(state, Fill::Sorted); }
void BM_AddStringSortedInOrder(benchmark::State& state) { FillList(state, Fill::SortedInOrder); }
void BM_InsertStringAtFront(benchmark::State& state) { FillList(state, Fill::Front); }

} // namespace

BENCHMARK(BM_AddStringUnsorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddStringSorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertStringAtFront)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddStringSorted)
    ->Name("BM_AddStringSorted_Growth")
    ->RangeMultiplier(2)
    ->Range(2048, 32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_AddStringSortedInOrder)
    ->Name("BM_AddStringSorted_ComparisonsOnly_Growth")
    ->RangeMultiplier(2)
    ->Range(2048, 32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
