// RowPick (ROWPICK.VBX) through the engine's host: the input is a short
// program of steps on RowPick controls of a headless form (properties set
// and read by index or name, with out-of-range indexes, elements and long
// texts; the add-item and remove-item methods; window messages, moves and
// input; the control destroyed and made again, also from inside its own
// Click and DblClick handlers, which run steps of the input themselves).
//
// Input: one byte of set-up (the saved Style and Sorted), then steps, each
// a byte and its arguments (see RunControlStep and the steps below).

#include "fuzz_target.h"

#include "control_host.h"

namespace {

using fuzzing::ControlHost;
using fuzzing::FuzzInput;

constexpr int MaxSteps = 96;
constexpr int MaxHandlerDepth = 2;

FuzzInput* g_input = nullptr;
int g_handlerDepth = 0;

void RunStep(ControlHost& host, HCTL& control, FuzzInput& in);

// A handler that runs the input's next step on the control that raised the
// event, so the control meets its own destruction, a cleared list or a new
// selection while it is raising the event.
void OnEvent(engine::EventArgs& args)
{
    if (!g_input || g_handlerDepth >= MaxHandlerDepth)
        return;
    ++g_handlerDepth;
    HCTL control = args.Control();
    RunStep(fuzzing::HostWithLibrary("ROWPICK.VBX"), control, *g_input);
    --g_handlerDepth;
}

HCTL MakeRowPick(ControlHost& host, FuzzInput& in)
{
    engine::ControlSetup setup;
    const uint8_t shape = in.Byte();
    setup.properties = {{"Style", engine::Value(static_cast<long long>(shape % 4 == 3 ? in.Number() : shape % 4))},
                        {"Sorted", engine::Value(shape / 4 % 2 != 0)},
                        {"Width", 150 * 15},
                        {"Height", 100 * 15}};
    try {
        const HCTL control = host.engine->CreateControl(*host.form, "RowPick", setup);
        host.engine->SetEventHandler(control, "Click", OnEvent);
        host.engine->SetEventHandler(control, "DblClick", OnEvent);
        return control;
    } catch (const engine::RuntimeError&) {
        return 0; // a refused set-up value
    }
}

void RunStep(ControlHost& host, HCTL& control, FuzzInput& in)
{
    const uint8_t step = in.Byte() % 14;
    if (fuzzing::RunControlStep(host, control, step, in))
        return;
    switch (step) {
    case 10:
        // Destroyed and made again.
        if (host.engine->IsControl(control))
            host.engine->DestroyControl(control);
        control = MakeRowPick(host, in);
        break;
    case 11: {
        // A second list beside the first; the program goes on with either.
        const HCTL other = MakeRowPick(host, in);
        if (other && in.Byte() % 2)
            control = other;
        break;
    }
    case 12: {
        // The user's mouse on the list, through the backend's input.
        RECT rect;
        const HWND hwnd = host.engine->WindowOf(control);
        if (hwnd && IsWindow(hwnd)) {
            GetWindowRect(hwnd, &rect);
            const int x = rect.left + in.Byte() % 160, y = rect.top + in.Byte() % 110;
            if (in.Byte() % 2)
                headless::DoubleClick(x, y);
            else
                headless::Click(x, y);
            headless::Pump();
        }
        break;
    }
    default: {
        // The user's keys on the list (arrows, Home, End, pages, space, letters).
        static constexpr UINT keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE, 'A', 'Z'};
        const HWND hwnd = host.engine->WindowOf(control);
        if (hwnd) {
            SetFocus(hwnd);
            headless::KeyPress(keys[in.Byte() % (sizeof keys / sizeof keys[0])], in.Byte() % 4);
            headless::Pump();
        }
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ControlHost& host = fuzzing::HostWithLibrary("ROWPICK.VBX");
    FuzzInput in(data, size);
    g_input = &in;
    HCTL control = MakeRowPick(host, in);
    for (int step = 0; step < MaxSteps && !in.Empty(); ++step)
        RunStep(host, control, in);
    g_input = nullptr;
    fuzzing::EndControls(host);
    return 0;
}
