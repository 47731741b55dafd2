// The engine's demo program. Usage: engine_demo [folder] [--headless]
// (the folder for demo.txt defaults to the program's directory).

#include "demo_forms.h"

#include "engine/runtime.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    PlatformOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            options.backend = BackendKind::Headless;
        else
            folder = argv[i];
    }
    if (!PlatformInit(options))
        return 1;
    int code = 0;
    {
        engine::Program program(engine::ProgramOptions{{}, "Engine Demo"});
        program.LoadControlLibrary("THREED.VBX"); // push buttons stand in when it is not there
        demo::AddForms(program, folder.empty() ? engine::AppPath() : folder);
        code = program.Run([&] { demo::Start(program); });
    }
    PlatformShutdown();
    return code;
}
