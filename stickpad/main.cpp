// Stick Pad: starts the platform on the desktop, loads the control libraries
// that the main window places, and runs the program's start-up procedure.

#include "forms/stickpad_forms.h"

#include "engine/runtime.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <cstdio>
#include <string>

int main()
{
    if (!PlatformInit(PlatformOptions{}))
        return 1;
    // Returned as it stands when a library fails to load; otherwise Run's result replaces it.
    int code = 1;
    {
        // Has a block of its own so that it is destroyed before PlatformShutdown runs.
        engine::Program program(engine::ProgramOptions{{}, "Stick Pad"});
        std::string failed;
        // A failure does not end the loop, so the message names each library that failed, one to a
        // line. The forms are added only when all three have loaded.
        for (const char* library : {"ROWPICK.VBX", "MSGTAP.VBX", "THREED.VBX"}) {
            engine::LoadResult loaded = program.LoadControlLibrary(library);
            if (!loaded)
                failed += std::string(failed.empty() ? "" : "\n") + library + ": " + loaded.error;
        }
        if (!failed.empty()) {
            std::fprintf(stderr, "stickpad: a control library could not be loaded:\n%s\n", failed.c_str());
            engine::MsgBox("Stick Pad cannot start: a control library could not be loaded.\n" + failed,
                           MB_OK | MB_ICONSTOP, "Stick Pad");
        } else {
            stickpad::AddForms(program, engine::AppPath());
            code = program.Run([&] { stickpad::Start(program); });
        }
    }
    PlatformShutdown();
    return code;
}
