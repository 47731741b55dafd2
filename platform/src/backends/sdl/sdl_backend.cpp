// Start and end of the SDL backend, and the desktop's services: screen size,
// clipboard (the desktop's text as it is, LF line breaks: the window manager
// turns them), bell, clock.

#include "backends/sdl/sdl_backend.h"

#include "backends/sdl/sdl_backend_impl.h"
#include "backends/sdl/sdl_scale.h"
#include "backends/sdl/sdl_text.h"
#include "core/close_signals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend() { return sdl::SdlBackend::Start(); }

} // namespace platform

namespace platform::sdl {

namespace {

SdlBackend* g_running = nullptr;

bool Set(const char* name) { return name && *name; }

// Only a desktop the user can see will do: SDL would otherwise fall back to
// a driver that draws nowhere (offscreen loads a GL driver for it), and the
// program would run invisibly, holding its running-copy lock.
bool IsDesktopDriver(const char* name)
{
    return name && (std::strcmp(name, "x11") == 0 || std::strcmp(name, "wayland") == 0);
}

// The user's choice (SDL_VIDEODRIVER, a list with commas) when it names a
// desktop driver. Otherwise X11, then Wayland; under a Wayland session with
// XWayland X11 is the only place where a window can be kept above the others,
// so it comes first there too.
bool ChooseVideoDriver()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!Set(chosen)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        return true;
    }
    std::string list(chosen);
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (IsDesktopDriver(list.substr(start, end - start).c_str()))
            return true;
        start = end + 1;
    }
    std::fprintf(stderr,
                 "platform: SDL_VIDEODRIVER=%s names no desktop display driver; the program needs x11 or "
                 "wayland\n",
                 chosen);
    return false;
}

const char* OrUnset(const char* value) { return Set(value) ? value : "(unset)"; }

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
    if (!ChooseVideoDriver())
        return nullptr;
    // Closing our last native window is the platform's business (the program
    // may still be asking whether to save); only a real quit ends things.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that activates a window also acts on what it hits.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The close signals take the platform's own path (core/close_signals.h),
    // which waits for the outermost message loop; SDL's quit event would act
    // in the middle of whatever runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The desktop's font resolution is read while SDL opens its own
    // connection: the scale is needed only once SDL is up, and the two wait
    // on the display server side by side.
    const bool scaleChosen = Set(std::getenv("STICKPAD_SCALE")) || Set(std::getenv("GDK_SCALE"));
    std::future<std::optional<int>> pendingDpi;
    if (!scaleChosen && Set(std::getenv("DISPLAY"))) {
        try {
            pendingDpi = std::async(std::launch::async, x11::DesktopXftDpi);
        } catch (const std::exception&) {
            // No thread to be had: it is read below, after SDL.
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "platform: cannot open a desktop display (X11 or Wayland; DISPLAY=%s, "
                             "WAYLAND_DISPLAY=%s): %s\n",
                     OrUnset(std::getenv("DISPLAY")), OrUnset(std::getenv("WAYLAND_DISPLAY")), SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!IsDesktopDriver(driver)) {
        std::fprintf(stderr, "platform: SDL opened its '%s' video driver, which shows nothing; the program "
                             "needs an X11 or Wayland display\n",
                     driver ? driver : "unknown");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    std::unique_ptr<SdlBackend> backend(new SdlBackend);
    backend->m_x11 = driver && std::strcmp(driver, "x11") == 0;
    // Only X11 has a window surface of its own: with acceleration off it is
    // presented by shared-memory images, with no GL loaded. Elsewhere SDL
    // must be left to provide the surface its own way.
    if (backend->m_x11)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    std::optional<int> xftDpi;
    if (pendingDpi.valid()) {
        std::optional<int> read = pendingDpi.get();
        if (backend->m_x11)
            xftDpi = read;
    } else if (backend->m_x11 && !scaleChosen) {
        xftDpi = x11::DesktopXftDpi();
    }
    backend->m_scale = ChooseScale(std::getenv("STICKPAD_SCALE"), std::getenv("GDK_SCALE"), xftDpi);

    g_running = backend.get();
    if (backend->m_x11)
        x11::InstallConnectionLossHandler(&SdlBackend::OnDisplayLost);
    StartCloseSignals();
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
    StopCloseSignals();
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
