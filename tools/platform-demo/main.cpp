// platform-demo: a window of the platform on the desktop, to try menus, the
// control menu, a list box and an edit box by hand, and for the end-to-end
// test. `--log FILE` (or STICKPAD_DEMO_LOG) names a file that receives a line
// for each thing that happens.

#include "demo_window.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string logPath;
    if (const char* fromEnvironment = std::getenv("STICKPAD_DEMO_LOG"))
        logPath = fromEnvironment;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            logPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: platform-demo [--log FILE]\n");
            return 2;
        }
    }
    PlatformOptions options;
    options.backend = BackendKind::Sdl;
    if (!PlatformInit(options))
        return 1;
    demo::DemoLog log(logPath);
    int code = 1;
    if (HWND hwnd = demo::CreateDemoWindow(log)) {
        demo::LogLayout(hwnd, log);
        code = demo::RunMessageLoop();
    } else {
        std::fprintf(stderr, "platform-demo: the window could not be made\n");
    }
    PlatformShutdown();
    return code;
}
