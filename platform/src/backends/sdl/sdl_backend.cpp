// Start and end of the SDL backend, and the desktop's services: screen size,
// clipboard (the desktop's text: the window manager turns line breaks), bell,
// clock.

#include "backends/sdl/sdl_backend.h"

#include "backends/sdl/sdl_backend_impl.h"
#include "backends/sdl/sdl_scale.h"
#include "backends/sdl/sdl_signals.h"
#include "backends/sdl/sdl_text.h"
#include "user/session_signals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend() { return sdl::SdlBackend::Start(); }

} // namespace platform

namespace platform::sdl {

namespace {

SdlBackend* g_running = nullptr;

bool Set(const char* name) { return name && *name; }

// Under a Wayland session with XWayland, X11 is the only place where a window
// can be kept above the others, so it is preferred there unless the user
// chose a driver.
void ChooseVideoDriver()
{
    if (!Set(std::getenv("SDL_VIDEODRIVER")) && Set(std::getenv("WAYLAND_DISPLAY")) && Set(std::getenv("DISPLAY")))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// The descriptor named by STICKPAD_FIRST_FRAME_FD, which the display
// benchmark passes to learn when the first frame reached the screen.
int FirstFrameFd()
{
    const char* text = std::getenv("STICKPAD_FIRST_FRAME_FD");
    if (!Set(text))
        return -1;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 65535 || fcntl(int(fd), F_GETFD) == -1)
        return -1;
    unsetenv("STICKPAD_FIRST_FRAME_FD");
    return int(fd);
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Start()
{
    if (g_running) {
        std::fprintf(stderr, "platform: the SDL backend is already running\n");
        return nullptr;
    }
    ChooseVideoDriver();
    // Closing our last native window is the platform's business (the program
    // may still be asking whether to save); only a real quit ends things.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "platform: cannot open the display: %s\n", SDL_GetError());
        return nullptr;
    }

    std::unique_ptr<SdlBackend> backend(new SdlBackend);
    const char* driver = SDL_GetCurrentVideoDriver();
    backend->m_x11 = driver && std::strcmp(driver, "x11") == 0;
    // Only X11 has a window surface of its own: with acceleration off it is
    // presented by shared-memory images, with no GL loaded. Elsewhere SDL
    // must be left to provide the surface its own way.
    if (backend->m_x11)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    std::optional<int> xftDpi;
    if (backend->m_x11 && !Set(std::getenv("STICKPAD_SCALE")) && !Set(std::getenv("GDK_SCALE")))
        xftDpi = x11::DesktopXftDpi();
    backend->m_scale = ChooseScale(std::getenv("STICKPAD_SCALE"), std::getenv("GDK_SCALE"), xftDpi);

    g_running = backend.get();
    if (backend->m_x11)
        x11::InstallConnectionLossHandler(&SdlBackend::OnDisplayLost);
    StartSignalHandling();
    SetSignalWakeHook(&WakeFromSignal);
    SDL_StartTextInput();
    backend->m_firstFrameFd = FirstFrameFd();
    backend->ScreenSize();
    return backend;
}

SdlBackend::~SdlBackend()
{
    if (!m_displayLost) {
        for (auto& native : m_windows)
            SDL_DestroyWindow(native->window);
        m_windows.clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    if (m_x11)
        x11::RestoreConnectionLossHandler();
    SetSignalWakeHook(nullptr);
    StopSignalHandling();
    if (m_firstFrameFd >= 0)
        close(m_firstFrameFd);
    g_running = nullptr;
}

// Runs inside Xlib once the X connection has broken. Nothing may touch the
// display any more; the platform is asked, synchronously, to close every
// window, so that the program's unload path runs and saves. Then the
// process ends (x11::OnIoError).
void SdlBackend::OnDisplayLost()
{
    SdlBackend* self = g_running;
    if (!self || self->m_displayLost)
        return;
    self->m_displayLost = true;
    self->m_display = nullptr;
    if (self->m_lastSink)
        self->m_lastSink->OnCloseRequest(0);
}

SIZE SdlBackend::ScreenSize()
{
    if (m_displayLost)
        return m_screen;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        m_screen = SIZE{bounds.w / m_scale, bounds.h / m_scale};
    return m_screen;
}

std::string SdlBackend::GetClipboardText()
{
    if (m_displayLost)
        return {};
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlBackend::SetClipboardText(const std::string& text)
{
    if (m_displayLost)
        return;
    if (SDL_SetClipboardText(Utf8FromPlatformText(text).c_str()) != 0)
        std::fprintf(stderr, "platform: cannot set the clipboard: %s\n", SDL_GetError());
}

// The X server's bell where there is one; elsewhere there is no sound to
// make without starting an audio device for it, so nothing.
void SdlBackend::Beep(UINT)
{
    if (!m_displayLost && m_x11)
        x11::Bell(m_display);
}

uint32_t SdlBackend::Now() { return SDL_GetTicks(); }

} // namespace platform::sdl
