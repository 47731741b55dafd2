// Starting and stopping the platform: the kernel, GDI, the backend, the
// window manager and the system classes, and back in reverse.

#include "backends/backend.h"
#include "backends/headless/headless_backend.h"
#ifdef STICKPAD_HAVE_SDL
#include "backends/sdl/sdl_backend.h"
#endif
#include "controls/system_classes.h"
#include "core/check.h"
#include "core/close_signals.h"
#include "core/subsystems.h"
#include "platform/platform.h"
#include "user/user_init.h"

#include <cstdio>
#include <memory>

namespace platform {

namespace {

// Set only between a successful MakeBackend and the reset in PlatformShutdown; CurrentBackend
// checks for this.
std::unique_ptr<Backend> g_backend;
bool g_running = false;

std::unique_ptr<Backend> MakeBackend(const PlatformOptions& options)
{
    switch (options.backend) {
    case BackendKind::Headless: return CreateHeadlessBackend(options.screenWidth, options.screenHeight);
    case BackendKind::Sdl:
#ifdef STICKPAD_HAVE_SDL
        return CreateSdlBackend();
#else
        std::fprintf(stderr, "platform: the SDL display backend is not part of this build\n");
        return nullptr;
#endif
    }
    // Reached when the option holds a value outside the enumeration. PlatformInit treats the null
    // as a backend that could not start.
    return nullptr;
}

} // namespace

Backend& CurrentBackend()
{
    PLATFORM_CHECK(g_backend != nullptr);
    return *g_backend;
}

} // namespace platform

using namespace platform;

BOOL PlatformInit(const PlatformOptions& options)
{
    if (g_running) {
        std::fprintf(stderr, "platform: PlatformInit while the platform is already running\n");
        return FALSE;
    }
    // From here on a close signal waits for the program's message loop.
    StartCloseSignals();
    InitKernel();
    InitGdi();
    g_backend = MakeBackend(options);
    // Only the parts started so far are undone. `g_running` is still false, so PlatformShutdown
    // would do nothing here, and a later PlatformInit may try again.
    if (!g_backend) {
        std::fprintf(stderr, "platform: no display backend could be started\n");
        StopCloseSignals();
        ShutdownGdi();
        ShutdownKernel();
        return FALSE;
    }
    user::InitUser();
    controls::RegisterSystemClasses();
    // Set last, once every part is up, so PlatformIsRunning answers FALSE during the start.
    g_running = true;
    return TRUE;
}

void PlatformShutdown()
{
    // Makes a second call, or one after a failed start, harmless.
    if (!g_running)
        return;
    // The user part stops while the backend still exists, so CurrentBackend keeps working during
    // that step; GDI and the kernel follow once the backend is gone.
    user::ShutdownUser();
    g_backend.reset();
    g_running = false;
    ShutdownGdi();
    ShutdownKernel();
    StopCloseSignals();
}

BOOL PlatformIsRunning() { return g_running ? TRUE : FALSE; }

// Unlike CurrentBackend, this may be called at any time, before the start and after the stop
// included.
const char* PlatformBackendName() { return g_backend ? g_backend->Name() : "none"; }
