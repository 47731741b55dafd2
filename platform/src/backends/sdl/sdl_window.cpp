// Native windows: one borderless SDL window per top-level window, and the
// hit-testing that lets the desktop's window manager move and size it.
//
// Popup menus are override-redirect windows that are mapped and raised here
// on X11 rather than through SDL, which would hand them the keyboard focus
// on a display without a window manager. Were a menu to take the focus, SDL
// would report the held Alt key as released and pressed again (the menu
// loop would close the menu) and, once the menu went, nothing would have
// the focus. So the window whose menu it is keeps the keyboard all along.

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

bool SdlBackend::CreateNativeWindow(HWND topLevel, const RECT& screenRect, const char* title, NativeWindowKind kind)
{
    if (m_displayLost) {
        // The program may still open a message box on its way out; it gets
        // a window that exists only here, and is closed at the next wait.
        auto native = std::make_unique<NativeWindow>();
        native->hwnd = topLevel;
        native->kind = kind;
        native->createdAfterLoss = true;
        m_windows.push_back(std::move(native));
        return true;
    }
    if (Find(topLevel))
        DestroyNativeWindow(topLevel);

    // Every window but a menu can be sized by the desktop; whether a border
    // really sizes it is the platform's answer to the hit test.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    switch (kind) {
    case NativeWindowKind::Normal:
        flags |= SDL_WINDOW_RESIZABLE;
        break;
    case NativeWindowKind::Dialog:
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_SKIP_TASKBAR;
        break;
    case NativeWindowKind::Menu:
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        break;
    }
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
    native->kind = kind;
    native->geometry = screenRect;
    if (m_x11 && !m_display) {
        m_display = x11::DisplayOf(window);
        if (m_display)
            m_rightAlt = x11::RightAltIsLevelThree(m_display) ? RightAlt::LevelThree : RightAlt::Alt;
    }
    if (m_x11) {
        native->xid = x11::WindowOf(window);
        if (kind == NativeWindowKind::Menu)
            x11::MakeOverrideRedirect(m_display, native->xid);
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
    const NativeWindowKind kind = (*it)->kind;
    const bool shown = (*it)->shown;
    const HWND focusReturn = (*it)->focusReturn;
    const x11::WindowId xid = (*it)->xid;
    if (!m_displayLost && (*it)->window)
        SDL_DestroyWindow((*it)->window);
    if (m_focus == topLevel)
        m_focus = 0;
    m_windows.erase(it);
    for (auto& native : m_windows)
        if (native->focusReturn == topLevel)
            native->focusReturn = 0;
    if (shown && kind != NativeWindowKind::Normal)
        ReturnFocus(focusReturn, xid);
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
        if (native->kind != NativeWindowKind::Normal)
            native->focusReturn = FocusHolder();
        // A wish for the topmost band made before the window was first shown
        // is given to the window manager with the window.
        ApplyTopmost(*native);
        if (MapsWithoutActivation(*native))
            x11::MapRaised(m_display, native->xid);
        else
            SDL_ShowWindow(native->window);
        native->presentedSurface = nullptr;
    } else {
        if (MapsWithoutActivation(*native))
            x11::Unmap(m_display, native->xid);
        else
            SDL_HideWindow(native->window);
        if (native->kind != NativeWindowKind::Normal)
            ReturnFocus(native->focusReturn, native->xid);
    }
}

bool SdlBackend::MapsWithoutActivation(const NativeWindow& native) const
{
    return native.kind == NativeWindowKind::Menu && m_x11 && m_display && native.xid;
}

// The native window of ours that has the keyboard focus, as X says now (the
// focus events that tell SDL may still be on their way).
HWND SdlBackend::FocusHolder()
{
    if (m_x11 && m_display) {
        const x11::WindowId focused = x11::FocusedWindow(m_display);
        for (auto& native : m_windows)
            if (focused && native->xid == focused)
                return native->hwnd;
        return 0;
    }
    return m_focus;
}

// A popup went away: when that left the display with no focused window (the
// popup had it, and X reverted it to none), the window that had the focus
// before the popup takes it back, so typing goes on without a click. A
// focus that is somewhere (a window manager gave it on) is left alone.
void SdlBackend::ReturnFocus(HWND to, x11::WindowId leaving)
{
    if (!m_x11 || !m_display || m_displayLost || !to)
        return;
    NativeWindow* target = Find(to);
    if (!target || !target->shown || target->state == InputSink::State::Minimized ||
        target->kind == NativeWindowKind::Menu)
        return;
    const x11::WindowId focused = x11::FocusedWindow(m_display);
    if (focused && focused != leaving)
        return;
    SDL_SetWindowInputFocus(target->window);
}

void SdlBackend::MoveNativeWindow(HWND topLevel, const RECT& screenRect)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    const RECT& o = native->outside;
    const RECT nativeRect{screenRect.left + o.left, screenRect.top + o.top, screenRect.right - o.right,
                          screenRect.bottom - o.bottom};
    native->geometry = nativeRect;
    SDL_SetWindowPosition(native->window, nativeRect.left * m_scale, nativeRect.top * m_scale);
    SDL_SetWindowSize(native->window, Width(nativeRect) * m_scale, Height(nativeRect) * m_scale);
}

// Only what the input and the pixels need changes: the native window stays
// where the desktop put it (a maximised one fills the screen).
void SdlBackend::SetNativeFrameOutside(HWND topLevel, const RECT& outside)
{
    NativeWindow* native = Find(topLevel);
    if (!native)
        return;
    native->outside = outside;
    native->presentedSurface = nullptr; // shown whole at the next present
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
    if (!native || m_displayLost || !native->shown)
        return;
    // Raising through SDL also asks the window manager to activate the
    // window; a menu is only put on top.
    if (MapsWithoutActivation(*native))
        x11::Raise(m_display, native->xid);
    else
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

// On X11 this is WM_TRANSIENT_FOR: the window manager keeps the window above
// its owner, raises the two together, and does not let a click on the owner
// bury it.
void SdlBackend::SetNativeOwner(HWND topLevel, HWND owner)
{
    NativeWindow* native = Find(topLevel);
    NativeWindow* ownerNative = Find(owner);
    if (!native || !ownerNative || native == ownerNative || m_displayLost || !native->window ||
        !ownerNative->window || native->kind == NativeWindowKind::Menu)
        return;
    if (SDL_SetWindowModalFor(native->window, ownerNative->window) != 0)
        std::fprintf(stderr, "platform: cannot tie a window to its owner: %s\n", SDL_GetError());
}

void SdlBackend::SetNativeMinimumSize(HWND topLevel, int width, int height)
{
    NativeWindow* native = Find(topLevel);
    if (!native || m_displayLost)
        return;
    const int nativeWidth = std::max(1, width) * m_scale;
    const int nativeHeight = std::max(1, height) * m_scale;
    if (m_x11 && m_display && native->xid)
        x11::SetMinimumSize(m_display, native->xid, nativeWidth, nativeHeight);
    else
        SDL_SetWindowMinimumSize(native->window, nativeWidth, nativeHeight);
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
    const POINT at = ToWindow(native, point.x, point.y);
    switch (m_sink->HitTest(native.hwnd, at.x, at.y)) {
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

POINT SdlBackend::ToWindow(const NativeWindow& native, int nativeX, int nativeY) const
{
    return {Unscaled(nativeX) + native.outside.left, Unscaled(nativeY) + native.outside.top};
}

int SdlBackend::Unscaled(int nativeCoordinate) const
{
    // Rounds towards minus infinity, so a point just left of the window stays
    // left of it.
    int q = nativeCoordinate / m_scale;
    return (nativeCoordinate % m_scale < 0) ? q - 1 : q;
}

} // namespace platform::sdl
