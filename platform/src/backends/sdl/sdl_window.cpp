// Native windows: one borderless SDL window per top-level window, and the
// hit-testing that lets the desktop's window manager move and size it.

#include "backends/sdl/sdl_backend_impl.h"
#include "backends/sdl/sdl_text.h"

#include "core/surface.h"
#include "platform/messages.h"

#include <algorithm>
#include <cstdio>

namespace platform::sdl {

namespace {

int Width(const RECT& r) { return std::max(1, r.right - r.left); }
int Height(const RECT& r) { return std::max(1, r.bottom - r.top); }

} // namespace

NativeWindow* SdlBackend::Find(HWND hwnd)
{
    for (auto& native : m_windows)
        if (native->hwnd == hwnd)
            return native.get();
    return nullptr;
}

NativeWindow* SdlBackend::FindById(Uint32 windowId)
{
    for (auto& native : m_windows)
        if (native->id == windowId)
            return native.get();
    return nullptr;
}

NativeWindow* SdlBackend::FindBySdl(const SDL_Window* window)
{
    for (auto& native : m_windows)
        if (native->window == window)
            return native.get();
    return nullptr;
}

bool SdlBackend::CreateNativeWindow(HWND topLevel, const RECT& screenRect, const char* title, bool popup)
{
    if (m_displayLost) {
        // The program may still open a message box on its way out; it gets
        // a window that exists only here, and is closed at the next wait.
        auto native = std::make_unique<NativeWindow>();
        native->hwnd = topLevel;
        native->createdAfterLoss = true;
        m_windows.push_back(std::move(native));
        return true;
    }
    if (Find(topLevel))
        DestroyNativeWindow(topLevel);

    // Every window can be sized by the desktop; whether a border really sizes
    // it is the platform's answer to the hit test.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;
    if (popup)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    const std::string utf8Title = Utf8FromPlatformText(title ? title : "");
    SDL_Window* window = SDL_CreateWindow(utf8Title.c_str(), screenRect.left * m_scale, screenRect.top * m_scale,
                                          Width(screenRect) * m_scale, Height(screenRect) * m_scale, flags);
    if (!window) {
        std::fprintf(stderr, "platform: cannot create a native window: %s\n", SDL_GetError());
        return false;
    }

    auto native = std::make_unique<NativeWindow>();
    native->hwnd = topLevel;
    native->window = window;
    native->id = SDL_GetWindowID(window);
    native->geometry = screenRect;
    if (m_x11 && !m_display) {
        m_display = x11::DisplayOf(window);
        if (m_display)
            m_rightAlt = x11::RightAltIsLevelThree(m_display) ? RightAlt::LevelThree : RightAlt::Alt;
    }
    SDL_SetWindowHitTest(window, &SdlBackend::HitTestThunk, this);
    m_windows.push_back(std::move(native));
    return true;
}

void SdlBackend::DestroyNativeWindow(HWND topLevel)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [&](auto& n) { return n->hwnd == topLevel; });
    if (it == m_windows.end())
        return;
    if (!m_displayLost && (*it)->window)
        SDL_DestroyWindow((*it)->window);
    if (m_focus == topLevel)
        m_focus = 0;
    m_windows.erase(it);
}

void SdlBackend::SetNativeTitle(HWND topLevel, const char* title)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    SDL_SetWindowTitle(native->window, Utf8FromPlatformText(title ? title : "").c_str());
}

void SdlBackend::ShowNativeWindow(HWND topLevel, bool show)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost || native->shown == show)
        return;
    native->shown = show;
    if (show) {
        // A wish for the topmost band made before the window was first shown
        // is given to the window manager with the window.
        ApplyTopmost(*native);
        SDL_ShowWindow(native->window);
        native->presentedSurface = nullptr;
    } else {
        SDL_HideWindow(native->window);
    }
}

void SdlBackend::MoveNativeWindow(HWND topLevel, const RECT& screenRect)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    native->geometry = screenRect;
    SDL_SetWindowPosition(native->window, screenRect.left * m_scale, screenRect.top * m_scale);
    SDL_SetWindowSize(native->window, Width(screenRect) * m_scale, Height(screenRect) * m_scale);
}

void SdlBackend::SetNativeState(HWND topLevel, InputSink::State state)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    native->state = state;
    switch (state) {
    case InputSink::State::Minimized:
        SDL_MinimizeWindow(native->window);
        break;
    case InputSink::State::Maximized:
        SDL_MaximizeWindow(native->window);
        break;
    case InputSink::State::Normal:
        SDL_RestoreWindow(native->window);
        break;
    }
}

// Only an X11 window manager that says so keeps a window above the others;
// a Wayland compositor offers no such thing to applications.
bool SdlBackend::SetNativeTopmost(HWND topLevel, bool topmost)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return !topmost;
    native->wantsTopmost = topmost;
    ApplyTopmost(*native);
    if (!topmost)
        return true;
    return m_x11 && x11::WindowManagerKeepsAbove(m_display);
}

void SdlBackend::ApplyTopmost(NativeWindow& native)
{
    SDL_SetWindowAlwaysOnTop(native.window, native.wantsTopmost ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::RaiseNativeWindow(HWND topLevel)
{
    NativeWindow* native = Find(topLevel);
    if (native && !m_displayLost && native->shown)
        SDL_RaiseWindow(native->window);
}

void SdlBackend::SetNativeIcon(HWND topLevel, const Surface& icon)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost || icon.width <= 0 || icon.height <= 0 ||
        icon.pixels.size() < size_t(icon.width) * size_t(icon.height))
        return;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()),
                                                              icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return;
    SDL_SetWindowIcon(native->window, picture);
    SDL_FreeSurface(picture);
}

void SdlBackend::SetNativeMinimumSize(HWND topLevel, int width, int height)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    SDL_SetWindowMinimumSize(native->window, std::max(1, width) * m_scale, std::max(1, height) * m_scale);
}

SDL_HitTestResult SdlBackend::HitTestThunk(SDL_Window* window, const SDL_Point* point, void* data)
{
    auto* self = static_cast<SdlBackend*>(data);
    NativeWindow* native = self->FindBySdl(window);
    if (!native || !point)
        return SDL_HITTEST_NORMAL;
    return self->HitTest(*native, *point);
}

// SDL asks when the left button goes down. The caption moves the window and
// the borders size it, both done by the desktop's window manager, which SDL
// asks (_NET_WM_MOVERESIZE on X11); everything else is an ordinary click for
// the platform.
SDL_HitTestResult SdlBackend::HitTest(NativeWindow& native, const SDL_Point& point)
{
    if (!m_sink || m_displayLost)
        return SDL_HITTEST_NORMAL;
    switch (m_sink->HitTest(native.hwnd, Unscaled(point.x), Unscaled(point.y))) {
    case HTCAPTION:
        return SDL_HITTEST_DRAGGABLE;
    case HTLEFT:
        return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT:
        return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP:
        return SDL_HITTEST_RESIZE_TOP;
    case HTTOPLEFT:
        return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT:
        return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOM:
        return SDL_HITTEST_RESIZE_BOTTOM;
    case HTBOTTOMLEFT:
        return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default:
        return SDL_HITTEST_NORMAL;
    }
}

int SdlBackend::Unscaled(int nativeCoordinate) const
{
    // Rounds towards minus infinity, so a point just left of the window stays
    // left of it.
    int q = nativeCoordinate / m_scale;
    return (nativeCoordinate % m_scale < 0) ? q - 1 : q;
}

} // namespace platform::sdl
