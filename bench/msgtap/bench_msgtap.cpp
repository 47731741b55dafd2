// The cost of one message through SUBCLASSWNDPROC with a MsgQueue handler
// that does nothing, against the same message sent to the window before it
// was subclassed; with 1 and with 499 other windows in the shared table. The
// measured window takes the last row, so only the lastRow cache keeps its
// lookup short; the alternating case shows what a miss costs. The binary
// closes with the ratios of each subclassed case to the unsubclassed one.

#include "common/ratio_report.h"
#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr UINT BenchMessage = WM_USER + 1;

LRESULT TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == BenchMessage)
        return 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// One host with the library loaded, a form with one MsgTapper, `others`
// subclassed windows and, after them, the measured one.
class Scene {
public:
    explicit Scene(int others)
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        if (!PlatformInit(options))
            Fail("the headless platform does not start");
        WNDCLASS wc;
        wc.lpfnWndProc = &TargetProc;
        wc.lpszClassName = "BenchTarget";
        RegisterClass(&wc);
        m_engine = std::make_unique<engine::Engine>();
        if (!m_engine->LoadControlLibrary("MSGTAP.VBX"))
            Fail("MSGTAP.VBX does not load");
        m_formWindow = NewWindow();
        m_form = std::make_unique<engine::ControlContainer>(*m_engine, m_formWindow);
        m_tapper = m_engine->CreateControl(*m_form, "MsgTapper");
        m_engine->Control(m_tapper).On("MsgQueue", [](engine::EventArgs&) {});
        for (int i = 0; i < others; ++i)
            m_others.push_back(Subclassed(NewWindow()));
        m_target = NewWindow();
    }
    ~Scene()
    {
        m_form.reset();
        m_engine.reset();
        PlatformShutdown();
    }

    HWND Target() const { return m_target; }
    HWND FirstOther() const { return m_others.front(); }
    void SubclassTarget() { Subclassed(m_target); }

private:
    [[noreturn]] static void Fail(const char* what)
    {
        std::fprintf(stderr, "bench_msgtap: %s\n", what);
        std::exit(1);
    }
    static HWND NewWindow() { return CreateWindow("BenchTarget", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr); }
    HWND Subclassed(HWND hwnd)
    {
        m_engine->Control(m_tapper).Set("HwndParam", int(hwnd));
        return hwnd;
    }

    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_form;
    HWND m_formWindow = 0;
    HCTL m_tapper = 0;
    std::vector<HWND> m_others;
    HWND m_target = 0;
};

void BM_Unsubclassed(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(scene.Target(), BenchMessage, 0, 0));
}

void BM_Subclassed(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    scene.SubclassTarget();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(scene.Target(), BenchMessage, 0, 0));
}

// Two subclassed windows in turn (the first row and the last): every lookup
// misses the cache and searches from row 0.
void BM_SubclassedAlternating(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    scene.SubclassTarget();
    const HWND windows[2] = {scene.Target(), scene.FirstOther()};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(windows[i++ & 1], BenchMessage, 0, 0));
}

} // namespace

BENCHMARK(BM_Unsubclassed)->Arg(1)->Arg(499);
BENCHMARK(BM_Subclassed)->Arg(1)->Arg(499);
BENCHMARK(BM_SubclassedAlternating)->Arg(1)->Arg(499);

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv,
                                {{"BM_Subclassed/1", "BM_Unsubclassed/1", 3},
                                 {"BM_Subclassed/499", "BM_Unsubclassed/499", 3},
                                 {"BM_SubclassedAlternating/499", "BM_Unsubclassed/499", 3}});
}
