// What painting a window costs: fills, a list row of text, word-wrapped
// text, blits, opening the fonts the first frame needs, and the cost of
// deleting an object on a fresh table beside one that has seen 60,000.

#include <cstddef> // before the platform headers, which use size_t

#include "core/subsystems.h"
#include "core/surface.h"
#include "gdi/surface_dc.h"
#include "platform/gdi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

struct Window {
    platform::Surface surface{400, 300};
    HDC dc = 0;
    Window()
    {
        platform::InitGdi();
        dc = platform::gdi::CreateSurfaceDc(&surface, POINT{0, 0}, RECT{0, 0, 400, 300}, 1);
    }
    ~Window()
    {
        platform::gdi::DeleteSurfaceDc(dc);
        platform::ShutdownGdi();
    }
};

void BM_FillRectWholeWindow(benchmark::State& state)
{
    Window w;
    RECT all{0, 0, 400, 300};
    for (auto _ : state)
        FillRect(w.dc, &all, GetSysColorBrush(COLOR_WINDOW));
}
BENCHMARK(BM_FillRectWholeWindow);

void BM_TextOutListRow(benchmark::State& state)
{
    Window w;
    const char* row = "Buy milk, bread and eggs on the way home";
    int length = int(std::strlen(row));
    for (auto _ : state)
        TextOut(w.dc, 2, 2, row, length);
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TextOutListRow);

void BM_TabbedTextOutListRow(benchmark::State& state)
{
    Window w;
    const char* row = "Item\twith\ttab stops\tand more";
    int length = int(std::strlen(row));
    int stops[] = {60, 120, 200};
    for (auto _ : state)
        benchmark::DoNotOptimize(TabbedTextOut(w.dc, 2, 2, row, length, 3, stops, 2));
}
BENCHMARK(BM_TabbedTextOutListRow);

void BM_DrawTextWordWrapParagraph(benchmark::State& state)
{
    Window w;
    const char* text = "A note of several lines that wraps at the right edge of the editing box, as a long note "
                       "does when it is opened for editing.\r\nIt has a second paragraph too.";
    for (auto _ : state) {
        RECT r{4, 4, 396, 296};
        benchmark::DoNotOptimize(DrawText(w.dc, text, -1, &r, DT_WORDBREAK));
    }
}
BENCHMARK(BM_DrawTextWordWrapParagraph);

void BM_BitBltWholeWindow(benchmark::State& state)
{
    Window w;
    HDC memory = CreateCompatibleDC(w.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(w.dc, 400, 300);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state)
        BitBlt(w.dc, 0, 0, 400, 300, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BM_BitBltWholeWindow);

// GDI started, the system font opened and a line measured and drawn, then
// everything closed again: what the first frame pays for text.
void BM_StartGdiAndDrawFirstLine(benchmark::State& state)
{
    platform::Surface surface(200, 20);
    for (auto _ : state) {
        platform::InitGdi();
        HDC dc = platform::gdi::CreateSurfaceDc(&surface, POINT{0, 0}, RECT{0, 0, 200, 20}, 1);
        TextOut(dc, 0, 0, "Stick Pad", 9);
        platform::gdi::DeleteSurfaceDc(dc);
        platform::ShutdownGdi();
    }
}
BENCHMARK(BM_StartGdiAndDrawFirstLine)->Unit(benchmark::kMillisecond);

// Nanoseconds for one DeleteObject of a pen, averaged over `count`.
double DeleteNanoseconds(int count)
{
    std::vector<HPEN> pens;
    pens.resize(size_t(count));
    for (HPEN& pen : pens)
        pen = CreatePen(PS_SOLID, 1, 0);
    auto start = std::chrono::steady_clock::now();
    for (HPEN pen : pens)
        DeleteObject(pen);
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

// DeleteObject on a table with a window's context and a few objects, then
// after 60,000 objects have come and gone (the table's slots stay), in one
// run, with the ratio.
void BM_DeleteObjectFreshAndAfter60000Objects(benchmark::State& state)
{
    constexpr int Deletes = 1000;
    double fresh = 0;
    double aged = 0;
    for (auto _ : state) {
        Window window;
        fresh += DeleteNanoseconds(Deletes);
        for (int i = 0; i < 60000; ++i)
            DeleteObject(CreateSolidBrush(COLORREF(i)));
        aged += DeleteNanoseconds(Deletes);
    }
    state.counters["fresh_ns"] = fresh / double(state.iterations());
    state.counters["aged_ns"] = aged / double(state.iterations());
    state.counters["aged_over_fresh"] = aged / fresh;
}
BENCHMARK(BM_DeleteObjectFreshAndAfter60000Objects)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
