// Waiting for input and the one switch that turns SDL's events into calls of
// the InputSink. Nothing here decides what input means; the window manager
// does.

#include "backends/sdl/sdl_backend_impl.h"
#include "backends/sdl/sdl_text.h"
#include "core/close_signals.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace platform::sdl {

namespace {

// The sink of the current wait, for the hit-test callback that SDL makes
// while it reads events; waits may nest (a modal loop inside a handler).
class SinkInUse {
public:
    SinkInUse(InputSink*& slot, InputSink*& last, InputSink& sink) : m_slot(slot), m_previous(slot)
    {
        m_slot = &sink;
        last = &sink;
    }
    ~SinkInUse() { m_slot = m_previous; }
    SinkInUse(const SinkInUse&) = delete;
    SinkInUse& operator=(const SinkInUse&) = delete;

private:
    InputSink*& m_slot;
    InputSink* m_previous;
};

// Waits that cannot watch the signal's descriptor look at it this often.
constexpr int SliceMs = 100;
constexpr int LostDisplayWaitMs = 100;

std::optional<MouseButton> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

bool SdlBackend::PollEvents(InputSink& sink)
{
    SinkInUse use(m_sink, m_lastSink, sink);
    if (m_displayLost)
        return false;
    return DeliverPending(sink);
}

bool SdlBackend::WaitEvents(InputSink& sink, int timeoutMs)
{
    SinkInUse use(m_sink, m_lastSink, sink);
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
        if (m_displayLost)
            return WaitWhileDisplayLost(sink, timeoutMs);
        // Delivering runs the program (a modal loop may wait in here again),
        // so the close signals are held back only from the last look for
        // input to the start of the wait.
        if (DeliverPending(sink))
            return true;
        int remaining = -1;
        if (timeoutMs >= 0) {
            const Uint64 elapsed = SDL_GetTicks64() - start;
            if (elapsed >= Uint64(timeoutMs))
                return false;
            remaining = timeoutMs - int(elapsed);
        }
        // A close signal ends the wait, so that the message loop can act on
        // it; what else came is delivered with it.
        bool signalled = false;
        {
            CloseSignalsHeld held;
            signalled = TakeCloseSignalWake();
            if (!signalled) {
                SDL_PumpEvents();
                if (m_displayLost || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
                    continue;
                WaitForInput(remaining, held.WaitMask());
            }
        }
        if (signalled) {
            DeliverPending(sink);
            return true;
        }
    }
}

bool SdlBackend::DeliverPending(InputSink& sink)
{
    bool delivered = false;
    if (m_displayLost)
        return delivered;
    SDL_PumpEvents();
    SDL_Event event;
    while (!m_displayLost && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        delivered |= Dispatch(event, sink);
    return delivered;
}

// Waits for input, a close signal or the time limit. The caller looks at
// what ended the wait.
void SdlBackend::WaitForInput(int timeoutMs, const sigset_t* waitMask)
{
    if (m_x11 && m_display) {
        if (x11::EventsWaiting(m_display))
            return;
        x11::Flush(m_display);
        pollfd fds[2] = {{x11::ConnectionFd(m_display), POLLIN, 0}, {CloseSignalWakeFd(), POLLIN, 0}};
        const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
        timespec limit{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
        ppoll(fds, count, timeoutMs < 0 ? nullptr : &limit, waitMask);
        return;
    }
    // Without an X connection to watch (no window yet, or Wayland) SDL
    // waits, in slices, and the caller looks at the signal's wake after each.
    sigset_t held;
    pthread_sigmask(SIG_SETMASK, waitMask, &held);
    SDL_WaitEventTimeout(nullptr, timeoutMs < 0 ? SliceMs : std::min(timeoutMs, SliceMs));
    pthread_sigmask(SIG_SETMASK, &held, nullptr);
}

// The display is gone and the platform is running its unload path. A
// message box opened on that path would wait for a user who cannot answer,
// so the newest window made since the loss is asked to close.
bool SdlBackend::WaitWhileDisplayLost(InputSink& sink, int timeoutMs)
{
    if (timeoutMs == 0)
        return false;
    SDL_Delay(Uint32(timeoutMs < 0 ? LostDisplayWaitMs : std::min(timeoutMs, LostDisplayWaitMs)));
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->createdAfterLoss) {
            sink.OnCloseRequest((*it)->hwnd);
            return true;
        }
    }
    return false;
}

bool SdlBackend::Dispatch(const SDL_Event& event, InputSink& sink)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        sink.OnCloseRequest(0);
        return true;
    case SDL_WINDOWEVENT:
        return OnWindowEvent(event.window, sink);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return OnKeyEvent(event.key, sink);
    case SDL_TEXTINPUT:
        return OnTextInput(event.text, sink);
    case SDL_MOUSEMOTION: {
        NativeWindow* native = FindById(event.motion.windowID);
        if (!native)
            return false;
        const POINT at = ToWindow(*native, event.motion.x, event.motion.y);
        sink.OnMouseMove(native->hwnd, at.x, at.y, m_keyMods);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        NativeWindow* native = FindById(event.button.windowID);
        std::optional<MouseButton> button = ButtonOf(event.button.button);
        if (!native || !button)
            return false;
        const POINT at = ToWindow(*native, event.button.x, event.button.y);
        sink.OnMouseButton(native->hwnd, *button, event.type == SDL_MOUSEBUTTONDOWN, at.x, at.y, m_keyMods);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        NativeWindow* native = FindById(event.wheel.windowID);
        if (!native || event.wheel.y == 0)
            return false;
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        const POINT at = ToWindow(*native, event.wheel.mouseX, event.wheel.mouseY);
        sink.OnMouseWheel(native->hwnd, notches, at.x, at.y, m_keyMods);
        return true;
    }
    case SDL_KEYMAPCHANGED:
        if (m_display)
            m_rightAlt = x11::RightAltIsLevelThree(m_display) ? RightAlt::LevelThree : RightAlt::Alt;
        return false;
    default:
        return false;
    }
}

bool SdlBackend::OnWindowEvent(const SDL_WindowEvent& event, InputSink& sink)
{
    NativeWindow* native = FindById(event.windowID);
    if (!native)
        return false;
    const HWND hwnd = native->hwnd;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        sink.OnExpose(hwnd);
        return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return ReportGeometry(*native, native->state, sink);
    case SDL_WINDOWEVENT_MINIMIZED:
        return ReportGeometry(*native, InputSink::State::Minimized, sink);
    case SDL_WINDOWEVENT_MAXIMIZED:
        return ReportGeometry(*native, InputSink::State::Maximized, sink);
    case SDL_WINDOWEVENT_RESTORED:
        return ReportGeometry(*native, InputSink::State::Normal, sink);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A menu that was given the focus anyway (by a window manager, or a
        // tool) hands it back at once to the window whose keys it reads.
        if (native->kind == NativeWindowKind::Menu)
            if (NativeWindow* owner = Find(native->focusReturn); owner && owner->shown && owner->window)
                SDL_SetWindowInputFocus(owner->window);
        // Keys may have been pressed while another window had the focus.
        m_keyMods = CurrentMods();
        m_focus = hwnd;
        sink.OnNativeFocus(hwnd, true);
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (m_focus == hwnd)
            m_focus = 0;
        sink.OnNativeFocus(hwnd, false);
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        sink.OnCloseRequest(hwnd);
        return true;
    case SDL_WINDOWEVENT_TAKE_FOCUS:
        // The window manager offers the focus; a menu never takes it.
        if (native->kind != NativeWindowKind::Menu)
            SDL_SetWindowInputFocus(native->window);
        return false;
    default:
        return false;
    }
}

bool SdlBackend::ReportGeometry(NativeWindow& native, InputSink::State state, InputSink& sink)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(native.window, &x, &y);
    SDL_GetWindowSize(native.window, &width, &height);
    const RECT now{Unscaled(x), Unscaled(y), Unscaled(x) + width / m_scale, Unscaled(y) + height / m_scale};
    const RECT& was = native.geometry;
    if (now.left == was.left && now.top == was.top && now.right == was.right && now.bottom == was.bottom &&
        state == native.state)
        return false;
    native.geometry = now;
    native.state = state;
    sink.OnNativeGeometry(native.hwnd, now.left, now.top, now.right - now.left, now.bottom - now.top, state);
    return true;
}

bool SdlBackend::OnKeyEvent(const SDL_KeyboardEvent& event, InputSink& sink)
{
    const bool down = event.type == SDL_KEYDOWN;
    const unsigned mods = ModsOf(event.keysym.mod, m_rightAlt);
    m_keyMods = mods;
    const UINT vk = VirtualKeyOf(event.keysym, m_rightAlt);
    const HWND target = KeyTarget(event.windowID);
    if (!vk || !target)
        return false;
    sink.OnKey(target, vk, down, mods, event.repeat != 0);
    return true;
}

// Typed text comes from the key that was pressed before it; while Ctrl or
// Alt was held the window manager makes the character from the key itself.
bool SdlBackend::OnTextInput(const SDL_TextInputEvent& event, InputSink& sink)
{
    if (m_keyMods & (ModCtrl | ModAlt))
        return false;
    const HWND target = KeyTarget(event.windowID);
    if (!target)
        return false;
    bool delivered = false;
    for (const std::string& character : TypedCharacters(event.text)) {
        sink.OnText(target, character.c_str());
        delivered = true;
    }
    return delivered;
}

HWND SdlBackend::KeyTarget(Uint32 windowId)
{
    if (NativeWindow* native = FindById(windowId))
        return native->hwnd;
    return m_focus;
}

unsigned SdlBackend::CurrentMods() const { return ModsOf(SDL_GetModState(), m_rightAlt); }

} // namespace platform::sdl
