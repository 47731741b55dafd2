#pragma once
// The engine's host for the control-library fuzz targets: the platform on
// the headless backend, one Engine with a control library loaded, and a form
// window holding the controls, made once per process. Each input makes its
// controls on the form and ends them all before the next (EndControls), so
// inputs do not leak state into each other through the controls.
//
// RunControlStep runs one step of a program on a control the way any code of
// the process may reach it: the program's property, method and focus calls
// through the engine (a run-time error is the answer to a bad request, never
// a failure), window messages and moves straight to the control's window,
// and the window destroyed behind the engine's back.

#include "fuzz_input.h"
#include "platform_once.h"
#include "window_messages.h"

#include "engine/control_container.h"
#include "engine/control_ref.h"
#include "engine/engine.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/user.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fuzzing {

struct ControlHost {
    engine::Engine* engine = nullptr;
    engine::ControlContainer* form = nullptr;
    HWND formWindow = 0;
};

inline LRESULT FuzzFormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    if (engine::Engine* engine = engine::Engine::Current();
        engine && engine->HandleParentMessage(hwnd, msg, wParam, lParam, &answer))
        return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The host with `library` loaded, made at the first call.
inline ControlHost& HostWithLibrary(const char* library)
{
    static ControlHost host = [library] {
        StartPlatformOnce();
        ControlHost made;
        // Both live to the end of the process: the engine's end is not what
        // these targets test, and the platform stays up until exit.
        made.engine = new engine::Engine();
        made.engine->SetErrorReporter([](const engine::RuntimeError&) {});
        WNDCLASS wc;
        wc.lpfnWndProc = FuzzFormProc;
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = "FuzzForm";
        if (RegisterClass(&wc) == 0)
            std::abort();
        made.formWindow = CreateWindow("FuzzForm", "form", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, 0, 0, 0, nullptr);
        if (!made.formWindow)
            std::abort();
        made.form = new engine::ControlContainer(*made.engine, made.formWindow);
        const engine::LoadResult loaded = made.engine->LoadControlLibrary(library);
        if (!loaded) {
            std::fprintf(stderr, "fuzz: %s did not load: %s\n", library, loaded.error.c_str());
            std::abort();
        }
        return made;
    }();
    return host;
}

// Delivers what is queued, with the clock moved on so that timers come due.
inline void PumpFor(FuzzInput& in)
{
    headless::AdvanceClock(in.Byte() % 4 * 50);
    headless::Pump();
}

// Ends every control still on the form and delivers what that queued.
inline void EndControls(ControlHost& host)
{
    const std::vector<HCTL> controls = host.form->Controls();
    for (HCTL control : controls)
        if (host.engine->IsControl(control))
            host.engine->DestroyControl(control);
    headless::Pump();
}

inline std::optional<int32_t> MaybeElement(FuzzInput& in)
{
    if (in.Byte() % 2 == 0)
        return std::nullopt;
    return int32_t(in.Number());
}

inline engine::Value HostileValue(FuzzInput& in)
{
    switch (in.Byte() % 4) {
    case 0: return engine::Value(in.Text());
    case 1: return engine::Value(double(int32_t(in.DoubleWord())) / 7.0);
    default: return engine::Value(static_cast<long long>(in.Number()));
    }
}

// A property index: mostly one of the model's, else anything.
inline int PropertyIndex(FuzzInput& in, const engine::ModelInfo* model)
{
    const uint8_t pick = in.Byte();
    if (model && !model->properties.empty() && pick < 200)
        return int(pick % model->properties.size());
    return int(in.Number());
}

// One step of the program's and the window's access on `control`; answers
// false when the input asks for a step this function does not know (the
// caller's own steps). Run-time errors are caught here: they are answers.
inline bool RunControlStep(ControlHost& host, HCTL control, uint8_t step, FuzzInput& in)
{
    engine::Engine& e = *host.engine;
    try {
        switch (step) {
        case 0: {
            const int index = PropertyIndex(in, e.ModelOf(control));
            const std::optional<int32_t> element = MaybeElement(in);
            e.SetProperty(control, index, HostileValue(in), element);
            return true;
        }
        case 1: {
            const int index = PropertyIndex(in, e.ModelOf(control));
            e.GetProperty(control, index, MaybeElement(in)).AsString();
            return true;
        }
        case 2: {
            // By name, as the program's text names it (any case, or no such name).
            std::string name = in.Text();
            if (const engine::ModelInfo* model = e.ModelOf(control); model && !name.empty() && name[0] % 2)
                name = model->properties[size_t(uint8_t(name[0])) % model->properties.size()].name;
            if (in.Byte() % 2)
                e.SetProperty(control, name, HostileValue(in), MaybeElement(in));
            else
                e.GetProperty(control, name, MaybeElement(in));
            return true;
        }
        case 3: {
            const std::string text = in.Text();
            const std::optional<int32_t> index = MaybeElement(in);
            e.AddItem(control, text, index);
            return true;
        }
        case 4: e.RemoveItem(control, int32_t(in.Number())); return true;
        case 5:
            switch (in.Byte() % 5) {
            case 0: e.SetFocus(control); break;
            case 1:
                // A pop-up may open a modal box (an about box): the user's
                // Esc waits in the queue to close it.
                headless::KeyPress(VK_ESCAPE);
                e.PropertyPopup(control, int(in.Number()));
                headless::Pump();
                break;
            case 2: e.SavedProperties(control); break;
            case 3: e.GetValue(control); break;
            default: e.SetValue(control, HostileValue(in)); break;
            }
            return true;
        case 6: SendHostileMessage(e.WindowOf(control), in, in.Byte() % 4 == 0); return true;
        case 7: {
            const int x = int16_t(in.Word()), y = int16_t(in.Word());
            const int width = int(in.Number()), height = int(in.Number());
            MoveWindow(e.WindowOf(control), x, y, width, height, TRUE);
            return true;
        }
        case 8: PumpFor(in); return true;
        case 9:
            // Another part of the process destroys the control's window.
            if (in.Byte() % 8 == 0)
                DestroyWindow(e.WindowOf(control));
            return true;
        default: return false;
        }
    } catch (const engine::RuntimeError&) {
        return true;
    }
}

} // namespace fuzzing
