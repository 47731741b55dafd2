// The test API of platform/headless.h over the headless backend.

#include "platform/headless.h"

#include "backends/headless/headless_backend.h"
#include "core/check.h"
#include "gdi/surface_dc.h"
#include "platform/user.h"
#include "user/user_init.h"

#include <cstdio>
#include <cstdlib>

namespace headless {

namespace {

using platform::CurrentHeadlessBackend;
using Event = platform::HeadlessBackend::Event;
using EventKind = platform::HeadlessBackend::EventKind;

// A Pump that dispatches this much has met a window that never validates
// itself or a timer storm: a test would never end.
constexpr int MaxPumpMessages = 1000000;

// Left is the default case, so a value outside the enumeration also becomes the left button.
platform::MouseButton ToBackend(Button button)
{
    switch (button) {
    case Button::Right: return platform::MouseButton::Right;
    case Button::Middle: return platform::MouseButton::Middle;
    default: return platform::MouseButton::Left;
    }
}

platform::InputSink::State ToBackend(WindowState state)
{
    switch (state) {
    case WindowState::Minimized: return platform::InputSink::State::Minimized;
    case WindowState::Maximized: return platform::InputSink::State::Maximized;
    default: return platform::InputSink::State::Normal;
    }
}

// Key events carry the window that is active when the test queues them, not the one active when
// they are delivered. If an input queued earlier is going to activate another window, pump before
// pushing the key, or it still goes to the old window.
void PushKey(UINT virtualKey, bool down, unsigned mods, bool repeat)
{
    Event event;
    event.kind = EventKind::Key;
    event.window = GetActiveWindow();
    event.virtualKey = virtualKey;
    event.down = down;
    event.mods = mods;
    event.repeat = repeat;
    CurrentHeadlessBackend().Push(std::move(event));
}

// No window is recorded here. The backend looks for the target on delivery, from the screen point
// and a held button, so windows that move or open before then change who gets the event.
void PushMouse(EventKind kind, Button button, bool down, int x, int y, unsigned mods)
{
    Event event;
    event.kind = kind;
    event.button = ToBackend(button);
    event.down = down;
    event.screen = {x, y};
    event.mods = mods;
    CurrentHeadlessBackend().Push(std::move(event));
}

// Null when the window has no native counterpart; the readers below turn that into a neutral
// answer. The pointer leads into the backend's own record, so use it at once and do not keep it.
const platform::HeadlessBackend::NativeWindow* Native(HWND topLevel)
{
    return CurrentHeadlessBackend().Find(topLevel);
}

} // namespace

void KeyDown(UINT virtualKey, unsigned mods, bool repeat) { PushKey(virtualKey, true, mods, repeat); }
void KeyUp(UINT virtualKey, unsigned mods) { PushKey(virtualKey, false, mods, false); }

void KeyPress(UINT virtualKey, unsigned mods)
{
    KeyDown(virtualKey, mods);
    KeyUp(virtualKey, mods);
}

// Queues one Text event per character and no key events, so a test that needs WM_KEYDOWN must use
// KeyPress. As with keys, the receiver is the window active at the time of this call. Null text
// queues nothing.
void TypeText(const char* utf8)
{
    if (!utf8)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        // The lead byte gives the length: 0xC3 shifted right by 5 is 0x6, so two bytes; 0xE2
        // shifted by 4 is 0xE, so three. A stray continuation byte such as 0xA9 matches no pattern
        // and counts as one, which keeps the loop moving.
        size_t length = *p < 0x80 ? 1 : (*p >> 5) == 0x6 ? 2 : (*p >> 4) == 0xE ? 3 : (*p >> 3) == 0x1E ? 4 : 1;
        std::string character;
        for (size_t i = 0; i < length && p[i]; ++i)
            character.push_back(char(p[i]));
        // Steps by the bytes really copied, not by length: a sequence cut short by the terminator
        // must not carry p past it. This has to come before the move below empties the string.
        p += character.size();
        Event event;
        event.kind = EventKind::Text;
        event.window = GetActiveWindow();
        event.text = std::move(character);
        CurrentHeadlessBackend().Push(std::move(event));
    }
}

void MouseMove(int x, int y, unsigned mods) { PushMouse(EventKind::MouseMove, Button::Left, false, x, y, mods); }
void MouseDown(Button button, int x, int y, unsigned mods) { PushMouse(EventKind::MouseButton, button, true, x, y, mods); }
void MouseUp(Button button, int x, int y, unsigned mods) { PushMouse(EventKind::MouseButton, button, false, x, y, mods); }

void MouseWheel(int x, int y, int notches, unsigned mods)
{
    Event event;
    event.kind = EventKind::MouseWheel;
    event.notches = notches;
    event.screen = {x, y};
    event.mods = mods;
    CurrentHeadlessBackend().Push(std::move(event));
}

// The move comes first, so the window sees the pointer arrive before the press. All three events
// only wait in the queue until the backend is polled.
void Click(int x, int y, Button button, unsigned mods)
{
    MouseMove(x, y, mods);
    MouseDown(button, x, y, mods);
    MouseUp(button, x, y, mods);
}

// Nothing moves the pointer or the clock between the two clicks, so the second press comes at the
// same point.
void DoubleClick(int x, int y, Button button, unsigned mods)
{
    Click(x, y, button, mods);
    MouseDown(button, x, y, mods);
    MouseUp(button, x, y, mods);
}

void RequestClose(HWND topLevel)
{
    Event event;
    event.kind = EventKind::Close;
    event.window = topLevel;
    CurrentHeadlessBackend().Push(std::move(event));
}

void SetNativeGeometry(HWND topLevel, int x, int y, int width, int height, WindowState state)
{
    Event event;
    event.kind = EventKind::Geometry;
    event.window = topLevel;
    // Turns a size into exclusive edges: x 10 and width 300 give left 10 and right 310. Deliver
    // takes the difference again to report the width.
    event.rect = {x, y, x + width, y + height};
    event.state = ToBackend(state);
    CurrentHeadlessBackend().Push(std::move(event));
}

void SetNativeFocus(HWND topLevel, bool focused)
{
    Event event;
    event.kind = EventKind::Focus;
    event.window = topLevel;
    // Focus events have no field of their own for this; Deliver reads down as the focused flag.
    event.down = focused;
    CurrentHeadlessBackend().Push(std::move(event));
}

void AdvanceClock(DWORD ms) { CurrentHeadlessBackend().Advance(ms); }
DWORD Now() { return CurrentHeadlessBackend().Now(); }

// Handles messages until PeekMessage finds none, without blocking, and answers how many were
// dispatched. WM_QUIT ends the loop early and is not counted.
int Pump()
{
    // Called only for its check: it aborts with a clear message if the platform does not run on
    // the headless backend, before any message is handled.
    CurrentHeadlessBackend();
    int dispatched = 0;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has already removed the quit message, so it is posted again with the
            // same exit code; otherwise the program's own loop, or a later Pump, would not learn
            // of it.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (++dispatched >= MaxPumpMessages) {
            std::fprintf(stderr, "headless: Pump dispatched %d messages without the queue going idle "
                                 "(last: 0x%04X to window %u)\n",
                         dispatched, msg.message, msg.hwnd);
            std::abort();
        }
    }
    return dispatched;
}

bool NativeWindowExists(HWND topLevel) { return Native(topLevel) != nullptr; }
bool IsNativeShown(HWND topLevel) { return Native(topLevel) && Native(topLevel)->shown; }
bool IsNativeTopmost(HWND topLevel) { return Native(topLevel) && Native(topLevel)->topmost; }
std::string NativeTitle(HWND topLevel) { return Native(topLevel) ? Native(topLevel)->title : std::string(); }
// The rectangle of the native window, thus without the strips set by SetNativeFrameOutside. An
// unknown window gives an all-zero rectangle.
RECT NativeRect(HWND topLevel) { return Native(topLevel) ? Native(topLevel)->rect : RECT{}; }
bool NativeHasIcon(HWND topLevel) { return Native(topLevel) && Native(topLevel)->hasIcon; }
HWND NativeOwner(HWND topLevel) { return Native(topLevel) ? Native(topLevel)->owner : 0; }
SIZE NativeMinimumSize(HWND topLevel) { return Native(topLevel) ? Native(topLevel)->minimumSize : SIZE{}; }

// An unknown window also reads as Normal; ask NativeWindowExists to tell the two apart.
WindowState NativeState(HWND topLevel)
{
    if (!Native(topLevel))
        return WindowState::Normal;
    switch (Native(topLevel)->state) {
    case platform::InputSink::State::Minimized: return WindowState::Minimized;
    case platform::InputSink::State::Maximized: return WindowState::Maximized;
    default: return WindowState::Normal;
    }
}

// The point counts from the top-left of the presented frame, not of the screen. 0xFFFFFFFF stands
// for an unknown window or a point outside the frame.
COLORREF PresentedPixel(HWND topLevel, int x, int y)
{
    const auto* native = Native(topLevel);
    if (!native || !native->frame.Contains(x, y))
        return 0xFFFFFFFFu;
    return platform::ColorFromPixel(native->frame.At(x, y));
}

// The size of the pixels last presented, which can differ from NativeRect until the window manager
// presents again.
SIZE PresentedSize(HWND topLevel)
{
    const auto* native = Native(topLevel);
    return native ? SIZE{native->frame.width, native->frame.height} : SIZE{};
}

int PresentCount(HWND topLevel) { return Native(topLevel) ? Native(topLevel)->presents : 0; }

bool SavePresentedPng(HWND topLevel, const char* path)
{
    const auto* native = Native(topLevel);
    return native && path && platform::gdi::WriteSurfacePng(native->frame, path);
}

int BeepCount() { return CurrentHeadlessBackend().Beeps(); }
std::string ClipboardText() { return CurrentHeadlessBackend().GetClipboardText(); }
void SetClipboardText(const std::string& text) { CurrentHeadlessBackend().SetClipboardText(text); }

void SetScreenSize(int width, int height)
{
    // The backend must hold the new size before the window manager refreshes its own idea of the
    // screen.
    CurrentHeadlessBackend().SetScreenSize(width, height);
    platform::user::RefreshScreenSize();
}

void SetTopmostSupported(bool supported) { CurrentHeadlessBackend().SetTopmostSupported(supported); }

} // namespace headless
