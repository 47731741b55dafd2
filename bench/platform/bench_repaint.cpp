// A full repaint of a 400 x 300 top-level window holding a 100-item list and
// a multi-line edit box: the window is invalidated with erasing, then the
// queue is pumped until idle, which erases, paints the frame, both controls
// and presents the frame. The second case repaints the list alone, the cost
// a list change pays at its next paint.
//
// The third case sets a full repaint on a fresh object table beside the same
// repaint after 60,000 GDI objects have come and gone (hours of use), in one
// run, and reports both and their ratio: a repaint must cost the same however
// long the session has been going. It also counts the GDI objects one full
// repaint makes (device contexts included).

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

class RepaintScene {
public:
    RepaintScene()
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        PlatformInit(options);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(5 + 1); // COLOR_WINDOW + 1
        wc.lpszClassName = "RepaintBench";
        RegisterClass(&wc);
        m_frame = CreateWindow("RepaintBench", "Repaint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, 0, 0,
                               0, nullptr);
        RECT client;
        GetClientRect(m_frame, &client);
        int half = client.right / 2;
        m_list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, half,
                              client.bottom, m_frame, HMENU(1), 0, nullptr);
        for (int i = 0; i < 100; ++i) {
            std::string text = "Item number " + std::to_string(i) + "\twith a tab";
            SendMessage(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessage(m_list, LB_SETCURSEL, 3, 0);
        m_edit = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, half, 0,
                              client.right - half, client.bottom, m_frame, HMENU(2), 0, nullptr);
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "A line of a note that wraps at the right edge of the box, number " + std::to_string(i) + "\r\n";
        SetWindowText(m_edit, text.c_str());
        headless::Pump();
    }
    ~RepaintScene() { PlatformShutdown(); }

    HWND Frame() const { return m_frame; }
    HWND List() const { return m_list; }

private:
    HWND m_frame = 0;
    HWND m_list = 0;
    HWND m_edit = 0;
};

void BM_FullRepaint(benchmark::State& state)
{
    RepaintScene scene;
    for (auto _ : state) {
        RedrawWindow(scene.Frame(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        headless::Pump();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_ListRepaint(benchmark::State& state)
{
    RepaintScene scene;
    for (auto _ : state) {
        InvalidateRect(scene.List(), nullptr, TRUE);
        headless::Pump();
    }
}
BENCHMARK(BM_ListRepaint)->Unit(benchmark::kMicrosecond);

// Seconds for `count` full repaints, and how many GDI objects they made: the
// table hands out handles in rising order, so the distance between a brush
// made before and one made after is the number of objects made in between.
struct RepaintTiming {
    double seconds = 0;
    double objectsPerRepaint = 0;
};
RepaintTiming TimeFullRepaints(const RepaintScene& scene, int count)
{
    HBRUSH before = CreateSolidBrush(0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        RedrawWindow(scene.Frame(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        headless::Pump();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    HBRUSH after = CreateSolidBrush(0);
    RepaintTiming timing{elapsed.count(), 0};
    if (after > before)
        timing.objectsPerRepaint = double(after - before - 1) / count;
    DeleteObject(before);
    DeleteObject(after);
    return timing;
}

// Objects made and deleted one after another, as a long session makes them.
void ComeAndGo(int count)
{
    for (int i = 0; i < count; ++i)
        DeleteObject(CreateSolidBrush(COLORREF(i)));
}

void BM_FullRepaintFreshAndAfter60000Objects(benchmark::State& state)
{
    constexpr int Repaints = 200;
    double fresh = 0;
    double aged = 0;
    double objects = 0;
    for (auto _ : state) {
        RepaintScene scene;
        TimeFullRepaints(scene, 20); // warm the font and glyph caches
        RepaintTiming freshTiming = TimeFullRepaints(scene, Repaints);
        ComeAndGo(60000);
        RepaintTiming agedTiming = TimeFullRepaints(scene, Repaints);
        fresh += freshTiming.seconds;
        aged += agedTiming.seconds;
        objects += freshTiming.objectsPerRepaint;
    }
    const double rounds = double(state.iterations());
    state.counters["fresh_us"] = fresh / rounds / Repaints * 1e6;
    state.counters["aged_us"] = aged / rounds / Repaints * 1e6;
    state.counters["aged_over_fresh"] = aged / fresh;
    state.counters["objects_per_repaint"] = objects / rounds;
}
BENCHMARK(BM_FullRepaintFreshAndAfter60000Objects)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
