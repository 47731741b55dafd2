// RowPick through the engine, as the program drives it: filling a list with
// the add-item method, reading every List(i) back, and reading every
// SelList(i) of a multiple-selection list. Each SelList read fetches all
// selected indices afresh, so the last benchmark grows with the square of
// the number of selected items.

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"

#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Offers each message to the current engine first and returns its answer only when the engine
// reports the message handled. Messages that arrive while no engine is current, or that the engine
// declines, go to DefWindowProc.
LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    if (engine::Engine* engine = engine::Engine::Current();
        engine && engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
        return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A headless platform and an engine with ROWPICK.VBX loaded and one form.
class Session {
public:
    // The engine is made before the form's window because FormProc looks it up for each message,
    // including those sent during creation. Ok() turns true only at the end, so a failed platform
    // start or a failed library load both leave it false.
    Session()
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        if (!PlatformInit(options)) {
            std::fprintf(stderr, "the headless platform did not start\n");
            return;
        }
        m_engine = std::make_unique<engine::Engine>();
        WNDCLASS wc;
        wc.lpfnWndProc = FormProc;
        wc.lpszClassName = "RowPickBenchForm";
        RegisterClass(&wc);
        m_window = CreateWindow("RowPickBenchForm", "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
        m_form = std::make_unique<engine::ControlContainer>(*m_engine, m_window);
        engine::LoadResult loaded = m_engine->LoadControlLibrary("ROWPICK.VBX");
        if (!loaded)
            std::fprintf(stderr, "ROWPICK.VBX: %s\n", loaded.error.c_str());
        m_ok = bool(loaded);
    }
    ~Session()
    {
        // The form holds a reference to the engine, so it goes first. Both are reset by hand
        // because the members' own destructors would run only after PlatformShutdown.
        m_form.reset();
        m_engine.reset();
        PlatformShutdown();
    }

    bool Ok() const { return m_ok; }

    // The returned reference is tied to this session's engine, so it must not outlive the session;
    // the benchmarks declare it after the session for that reason.
    engine::ControlRef MakeList(int style)
    {
        engine::ControlSetup setup;
        setup.properties = {{"Style", style}};
        return engine::ControlRef(*m_engine, m_engine->CreateControl(*m_form, "RowPick", setup));
    }

    void Pump()
    {
        MSG msg;
        // PeekMessage returns at once on an empty queue, which ends the loop; GetMessage would
        // block there.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

private:
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ControlContainer> m_form;
    HWND m_window = 0;
    bool m_ok = false;
};

void Fill(const engine::ControlRef& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.AddItem("note item number " + std::to_string(i));
}

void BM_AddItem10000(benchmark::State& state)
{
    Session session;
    if (!session.Ok())
        return state.SkipWithError("ROWPICK.VBX did not load");
    for (auto _ : state) {
        // Making the control and emptying it are kept off the clock, leaving the 10,000 additions
        // and the pump that follows them.
        state.PauseTiming();
        engine::ControlRef list = session.MakeList(0);
        state.ResumeTiming();
        Fill(list, 10000);
        session.Pump(); // the one repaint of the batch
        state.PauseTiming();
        list.Set("Empty", true);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AddItem10000)->Unit(benchmark::kMillisecond);

void BM_ReadEveryList10000(benchmark::State& state)
{
    Session session;
    if (!session.Ok())
        return state.SkipWithError("ROWPICK.VBX did not load");
    engine::ControlRef list = session.MakeList(0);
    Fill(list, 10000);
    session.Pump();
    for (auto _ : state) {
        // The sum depends on every string read, so handing it to DoNotOptimize keeps all the reads
        // alive.
        size_t bytes = 0;
        for (int32_t i = 0; i < 10000; ++i)
            bytes += list.Get("List", i).AsString().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadEveryList10000)->Unit(benchmark::kMillisecond);

// 2,000 of 4,000 items selected; every SelList(i) read.
void BM_ReadEverySelList(benchmark::State& state)
{
    const int selected = int(state.range(0));
    Session session;
    if (!session.Ok())
        return state.SkipWithError("ROWPICK.VBX did not load");
    engine::ControlRef list = session.MakeList(2);
    // Twice as many items as selections, with every even row selected: for 500, the list has 1,000
    // items and rows 0, 2, up to 998 are set, so SelList runs from 0 to 499.
    Fill(list, 2 * selected);
    for (int32_t i = 0; i < 2 * selected; i += 2)
        list.Set("Selected", i, true);
    session.Pump();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t i = 0; i < selected; ++i)
            sum += list.Get("SelList", i).AsInteger();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * selected);
    // Complexity() fits the times against this number; with quadratic growth, going from 500 to
    // 2,000 selected items costs about sixteen times as much.
    state.SetComplexityN(selected);
}
BENCHMARK(BM_ReadEverySelList)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
