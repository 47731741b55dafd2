// MsgTapper (MSGTAP.VBX) through the engine's host: the input is a short
// program of steps on tappers of a headless form and on the windows they tap
// (HwndParam set to any window, the form's, a tapper's own, a destroyed one
// or a number that is no window; messages sent and posted to the tapped
// windows; tapped windows destroyed and made again; two tappers on one
// window, ended in any order). The MsgQueue and AfterDefProcess handlers
// answer with the input's retval and doDef and run steps of the input
// themselves, so a tapper meets a new HwndParam, its window's end or its
// own end in the middle of a message.
//
// Input: steps, each a byte and its arguments (see RunControlStep and the
// steps below).

#include "fuzz_target.h"

#include "control_host.h"

#include <array>

namespace {

using fuzzing::ControlHost;
using fuzzing::FuzzInput;

constexpr const char* Library = "MSGTAP.VBX";
constexpr int MaxSteps = 96;
constexpr int MaxHandlerDepth = 2;

struct Run {
    FuzzInput* input = nullptr;
    std::array<HWND, 3> targets{}; // windows of the tapped class, made per input
    std::vector<HCTL> tappers;     // every tapper made in this input (some may be gone)
    int depth = 0;
};
Run g_run;

LRESULT TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg >= WM_USER)
        return 0x100 + (msg - WM_USER);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeTarget()
{
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = TargetProc;
        wc.lpszClassName = "FuzzTapTarget";
        return RegisterClass(&wc) != 0;
    }();
    if (!registered)
        std::abort();
    return CreateWindow("FuzzTapTarget", "", WS_POPUP, 0, 0, 40, 30, 0, 0, 0, nullptr);
}

// A window for HwndParam or a message: one of the targets (perhaps
// destroyed), the form, a tapper's own window, or any number.
HWND PickWindow(ControlHost& host, FuzzInput& in)
{
    const uint8_t pick = in.Byte();
    switch (pick % 6) {
    case 0:
    case 1:
    case 2: return g_run.targets[pick / 6 % g_run.targets.size()];
    case 3: return host.formWindow;
    case 4:
        return g_run.tappers.empty() ? 0 : host.engine->WindowOf(g_run.tappers[pick / 6 % g_run.tappers.size()]);
    default: return HWND(in.Word());
    }
}

void RunStep(ControlHost& host, HCTL& control, FuzzInput& in);

// MsgQueue (answers) and AfterDefProcess: the handler writes the input's
// answer into the event's cells, then may run a step of the input.
void InHandler(engine::EventArgs& args, bool answers)
{
    if (!g_run.input || g_run.depth >= MaxHandlerDepth)
        return;
    FuzzInput& in = *g_run.input;
    if (answers) {
        const uint8_t how = in.Byte();
        if (how & 1)
            args.Long("retval") = intptr_t(int32_t(in.DoubleWord()));
        if (how & 2)
            args.Integer("doDef") = int16_t(in.Word());
    }
    if (in.Byte() % 3 != 0)
        return;
    ++g_run.depth;
    HCTL control = args.Control();
    RunStep(fuzzing::HostWithLibrary(Library), control, in);
    --g_run.depth;
}

HCTL MakeTapper(ControlHost& host)
{
    try {
        const HCTL control = host.engine->CreateControl(*host.form, "MsgTapper");
        host.engine->SetEventHandler(control, "MsgQueue", [](engine::EventArgs& args) { InHandler(args, true); });
        host.engine->SetEventHandler(control, "AfterDefProcess",
                                     [](engine::EventArgs& args) { InHandler(args, false); });
        g_run.tappers.push_back(control);
        return control;
    } catch (const engine::RuntimeError&) {
        return 0;
    }
}

void RunStep(ControlHost& host, HCTL& control, FuzzInput& in)
{
    const uint8_t step = in.Byte() % 16;
    if (step < 10 && fuzzing::RunControlStep(host, control, step, in))
        return;
    try {
        switch (step) {
        case 10:
        case 11:
            // HwndParam, as the program sets it: to a window or any number.
            host.engine->SetProperty(control, "HwndParam", engine::Value(int(PickWindow(host, in))));
            host.engine->GetProperty(control, "HwndParam");
            break;
        case 12: {
            // A message to a tapped (or any) window, sent or posted.
            const HWND hwnd = PickWindow(host, in);
            fuzzing::SendHostileMessage(hwnd, in, in.Byte() % 3 == 0);
            break;
        }
        case 13: {
            // A target window ends, or is made again.
            HWND& target = g_run.targets[in.Byte() % g_run.targets.size()];
            if (IsWindow(target))
                DestroyWindow(target);
            else
                target = MakeTarget();
            break;
        }
        case 14:
            // Another tapper; the program may go on with either.
            if (const HCTL other = MakeTapper(host); other && in.Byte() % 2)
                control = other;
            break;
        default:
            // A tapper ends (this one or an earlier one), or this one is made again.
            if (in.Byte() % 2 && !g_run.tappers.empty()) {
                const HCTL other = g_run.tappers[in.Byte() % g_run.tappers.size()];
                if (host.engine->IsControl(other))
                    host.engine->DestroyControl(other);
            } else {
                if (host.engine->IsControl(control))
                    host.engine->DestroyControl(control);
                control = MakeTapper(host);
            }
            break;
        }
    } catch (const engine::RuntimeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ControlHost& host = fuzzing::HostWithLibrary(Library);
    FuzzInput in(data, size);
    g_run = Run{};
    g_run.input = &in;
    for (HWND& target : g_run.targets)
        target = MakeTarget();
    HCTL control = MakeTapper(host);
    for (int step = 0; step < MaxSteps && !in.Empty(); ++step)
        RunStep(host, control, in);
    g_run.input = nullptr;
    fuzzing::EndControls(host);
    for (HWND target : g_run.targets)
        if (IsWindow(target))
            DestroyWindow(target);
    headless::Pump();
    return 0;
}
