// A full repaint of a 400 x 300 top-level window holding a 100-item list and
// a multi-line edit box: the window is invalidated with erasing, then the
// queue is pumped until idle, which erases, paints the frame, both controls
// and presents the frame. The second case repaints the list alone, the cost
// a list change pays at its next paint.

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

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

} // namespace
