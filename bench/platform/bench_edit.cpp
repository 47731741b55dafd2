// One character typed (WM_CHAR) into the middle of a multi-line editing box,
// with the layout update and the paint it causes, in a 1 KB and a 64 KB note
// of many wrapped paragraphs, and in a 1 MB one. The cost must not grow with
// the text: the bytes move only between the gap and the caret, only the
// changed paragraph is re-wrapped, the rows below it move by one number, and
// only its row is repainted. The last case types into 1 KB and 1 MB notes in
// turn, in one run, and reports the ratio (about 1 is the aim).

#include "platform/platform.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string Note(size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += "A paragraph of a note, long enough to wrap over a few rows of the box.\r\n";
    text.resize(bytes);
    return text;
}

class Session {
public:
    explicit Session(size_t bytes) : m_text(Note(bytes))
    {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        if (!PlatformInit(options)) {
            std::fprintf(stderr, "the headless platform did not start\n");
            return;
        }
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "EditBenchParent";
        RegisterClass(&wc);
        m_parent = CreateWindow("EditBenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, 0, 0, 0, nullptr);
        m_edit = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 10, 10, 400, 300,
                              m_parent, 1, 0, nullptr);
        SetFocus(m_edit);
        Reset();
    }
    ~Session() { PlatformShutdown(); }
    bool Ok() const { return m_edit != 0; }

    // The note as it was, the caret in its middle and everything painted.
    void Reset()
    {
        SendMessage(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
        TextRange middle{m_text.size() / 2, m_text.size() / 2};
        SendMessage(m_edit, EM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(&middle));
        UpdateWindow(m_parent);
        UpdateWindow(m_edit);
    }
    // Types the next character of an ordinary sentence, so the words stay
    // of ordinary length.
    void TypeAndPaint()
    {
        static constexpr char Sentence[] = "typing into the middle of a note ";
        SendMessage(m_edit, WM_CHAR, WPARAM(BYTE(Sentence[m_next])), 0);
        m_next = (m_next + 1) % (sizeof Sentence - 1);
        UpdateWindow(m_edit);
    }

private:
    std::string m_text;
    HWND m_parent = 0;
    HWND m_edit = 0;
    size_t m_next = 0;
};

void TypeOneCharacter(benchmark::State& state)
{
    Session session(size_t(state.range(0)));
    if (!session.Ok()) {
        state.SkipWithError("no edit window");
        return;
    }
    int typed = 0;
    for (auto _ : state) {
        session.TypeAndPaint();
        // Keep the note near its size: a fresh copy every thousand characters.
        if (++typed % 1000 == 0) {
            state.PauseTiming();
            session.Reset();
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(TypeOneCharacter)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

// Microseconds a key, over `keys` keys typed into a fresh copy of the note.
double TypingMicroseconds(Session& session, int keys)
{
    session.Reset();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < keys; ++i)
        session.TypeAndPaint();
    std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / keys;
}

void TypeInto1KbAnd1Mb(benchmark::State& state)
{
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        {
            Session session(1024);
            small += TypingMicroseconds(session, 500);
        }
        {
            Session session(1024 * 1024);
            large += TypingMicroseconds(session, 500);
        }
    }
    state.counters["us_1KB"] = small / double(state.iterations());
    state.counters["us_1MB"] = large / double(state.iterations());
    state.counters["ratio_1MB_1KB"] = large / small;
}
BENCHMARK(TypeInto1KbAnd1Mb)->Iterations(5)->Unit(benchmark::kMillisecond);
