#pragma once
// The notes program, started once per fuzzing process on the headless
// backend in a program folder of the target's, with the real control
// libraries and forms, so that a target can run the program's own routines
// (LoadLevel) on folders it writes. A message box that comes up is answered
// with Enter from a timer, as a user would, so no input waits forever. At
// exit the program is closed as the user closes it, so its windows and
// their state end before the platform's tables do (else the leak check
// finds them unreachable).

#include "platform_once.h"

#include "forms/stickpad_forms.h"

#include "engine/program.h"
#include "engine/runtime.h"
#include "platform/headless.h"
#include "platform/kernel.h"
#include "platform/styles.h"
#include "platform/user.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

inline void AnswerBoxes(HWND, UINT, UINT, DWORD)
{
    const HWND active = GetActiveWindow();
    char className[64] = "";
    if (active && GetClassName(active, className, sizeof className) &&
        std::string(className) == "MessageBoxWindow")
        headless::KeyPress(VK_RETURN);
}

inline engine::Program* s_program = nullptr;

inline void CloseProgram()
{
    if (!s_program)
        return;
    if (engine::Form* main = s_program->FindForm("frmStickpad"); main && main->IsLoaded()) {
        headless::RequestClose(main->Window());
        s_program->DoEvents();
    }
    delete s_program;
    s_program = nullptr;
    engine::ReleaseInstanceLock();
}

inline engine::Program* StartProgram()
{
    auto* made = new engine::Program(engine::ProgramOptions{{}, "Stick Pad"});
    made->GetEngine().SetErrorReporter([](const engine::RuntimeError& error) {
        // The program's routines catch what they expect; an error that
        // reaches the reporter is a fault of the program's handlers.
        std::fprintf(stderr, "fuzz: run-time error no handler caught: %s\n", error.what());
        std::abort();
    });
    for (const char* library : {"ROWPICK.VBX", "MSGTAP.VBX", "THREED.VBX"})
        if (!made->LoadControlLibrary(library)) {
            std::fprintf(stderr, "fuzz: %s did not load\n", library);
            std::abort();
        }
    stickpad::AddForms(*made, engine::AppPath());
    stickpad::Start(*made);
    made->DoEvents();
    return made;
}

inline engine::Program& ProgramIn(const std::string& folder)
{
    static engine::Program* program = [&folder] {
        StartPlatformOnce();
        engine::SetAppPath(folder);
        SetTimer(0, 0, 5, &AnswerBoxes);
        // Started, closed and started again before the close at exit is
        // registered: the platform makes some of its tables when first used,
        // and exit ends them before what was registered ahead of them. The
        // first close, with an item to save, makes every one a close uses,
        // so the last close still finds them.
        if (std::FILE* note = std::fopen((folder + "/1").c_str(), "wb")) {
            std::fputs("an item", note);
            std::fclose(note);
        }
        // The libraries stay loaded across that restart (a reference of
        // ours), as the fuzzer keeps the coverage counters of every module
        // it has seen and must never find one unmapped.
        for (const char* library : {"ROWPICK.VBX", "MSGTAP.VBX", "THREED.VBX"})
            if (!LoadLibrary(library))
                std::abort();
        s_program = StartProgram();
        CloseProgram();
        engine::Program* made = StartProgram();
        std::atexit(CloseProgram);
        return made;
    }();
    s_program = program;
    return *program;
}

} // namespace fuzzing
