// Message dispatch: SendMessage to a window procedure, the same through a
// chain of three subclass procedures, and a PostMessage followed by
// GetMessage and DispatchMessage. The baseline is the same procedure called
// straight through a function pointer; the binary closes with the ratio of
// SendMessage to it.

#include "common/ratio_report.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

namespace {

LONG g_prev[3];
int g_counter = 0;

LRESULT Base(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER)
        return ++g_counter;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

template <int N>
LRESULT Sub(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(g_prev[N], hwnd, msg, wParam, lParam);
}

class Platform {
public:
    Platform()
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        PlatformInit(options);
        WNDCLASS wc;
        wc.lpfnWndProc = Base;
        wc.lpszClassName = "BenchWindow";
        RegisterClass(&wc);
        hwnd = CreateWindow("BenchWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
    }
    ~Platform() { PlatformShutdown(); }
    HWND hwnd = 0;
};

// The procedure called through a pointer the compiler cannot see through, so
// each call stays an indirect call, as the window manager's call is.
void BM_IndirectCall(benchmark::State& state)
{
    Platform platform;
    WNDPROC proc = Base;
    for (auto _ : state) {
        benchmark::DoNotOptimize(proc);
        benchmark::DoNotOptimize(proc(platform.hwnd, WM_USER, 1, 2));
    }
}
BENCHMARK(BM_IndirectCall);

void BM_SendMessage(benchmark::State& state)
{
    Platform platform;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(platform.hwnd, WM_USER, 1, 2));
}
BENCHMARK(BM_SendMessage);

void BM_SendMessageThroughThreeSubclasses(benchmark::State& state)
{
    Platform platform;
    g_prev[0] = SetWindowLong(platform.hwnd, GWL_WNDPROC, WndProcHandle(Sub<0>));
    g_prev[1] = SetWindowLong(platform.hwnd, GWL_WNDPROC, WndProcHandle(Sub<1>));
    g_prev[2] = SetWindowLong(platform.hwnd, GWL_WNDPROC, WndProcHandle(Sub<2>));
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(platform.hwnd, WM_USER, 1, 2));
}
BENCHMARK(BM_SendMessageThroughThreeSubclasses);

void BM_PostGetDispatch(benchmark::State& state)
{
    Platform platform;
    MSG msg;
    for (auto _ : state) {
        PostMessage(platform.hwnd, WM_USER, 1, 2);
        GetMessage(&msg, 0, 0, 0);
        benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
}
BENCHMARK(BM_PostGetDispatch);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"BM_SendMessage", "BM_IndirectCall", 5}});
}
