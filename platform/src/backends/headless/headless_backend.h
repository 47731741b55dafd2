#pragma once
// The headless backend: native windows are records in memory, presented
// frames are copies of the window surfaces, input comes from tests
// (platform/headless.h) and the clock is virtual. When the queue would wait
// for a timer the clock jumps to it, so timer tests never sleep; when it
// would wait with no timer and no input, the backend stops the process with a
// message instead of hanging.

#include "backends/backend.h"
#include "core/surface.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class HeadlessBackend final : public Backend {
public:
    struct NativeWindow {
        RECT rect;
        std::string title;
        NativeWindowKind kind = NativeWindowKind::Normal;
        bool shown = false;
        bool topmost = false;
        InputSink::State state = InputSink::State::Normal;
        SIZE minimumSize;
        HWND owner = 0;
        RECT outside{}; // SetNativeFrameOutside's strips
        bool hasIcon = false;
        Surface frame; // what was last presented
        int presents = 0;
    };

    enum class EventKind { Key, Text, MouseMove, MouseButton, MouseWheel, Close, Geometry, Focus };
    struct Event {
        EventKind kind = EventKind::Key;
        HWND window = 0;
        UINT virtualKey = 0;
        bool down = false;
        bool repeat = false;
        unsigned mods = 0;
        std::string text;
        MouseButton button = MouseButton::Left;
        int notches = 0;
        POINT screen;
        RECT rect;
        InputSink::State state = InputSink::State::Normal;
    };

    HeadlessBackend(int screenWidth, int screenHeight);

    const char* Name() const override { return "headless"; }
    bool CreateNativeWindow(HWND topLevel, const RECT& screenRect, const char* title,
                            NativeWindowKind kind) override;
    void DestroyNativeWindow(HWND topLevel) override;
    void SetNativeTitle(HWND topLevel, const char* title) override;
    void ShowNativeWindow(HWND topLevel, bool show) override;
    void MoveNativeWindow(HWND topLevel, const RECT& screenRect) override;
    void SetNativeState(HWND topLevel, InputSink::State state) override;
    bool SetNativeTopmost(HWND topLevel, bool topmost) override;
    void RaiseNativeWindow(HWND topLevel) override;
    void SetNativeIcon(HWND topLevel, const Surface& icon) override;
    void SetNativeMinimumSize(HWND topLevel, int width, int height) override;
    void SetNativeOwner(HWND topLevel, HWND owner) override;
    void SetNativeFrameOutside(HWND topLevel, const RECT& outside) override;
    void Present(HWND topLevel, const Surface& surface, const RECT* rects, int count) override;
    SIZE ScreenSize() override { return m_screen; }
    std::string GetClipboardText() override { return m_clipboard; }
    void SetClipboardText(const std::string& text) override { m_clipboard = text; }
    void Beep(UINT type) override { ++m_beeps; }
    uint32_t Now() override { return m_clock; }
    bool WaitEvents(InputSink& sink, int timeoutMs) override;
    bool PollEvents(InputSink& sink) override;

    // The test side.
    void Push(Event event) { m_events.push_back(std::move(event)); }
    void Advance(uint32_t ms) { m_clock += ms; }
    const NativeWindow* Find(HWND topLevel) const;
    void SetScreenSize(int width, int height) { m_screen = {width, height}; }
    void SetTopmostSupported(bool supported) { m_topmostSupported = supported; }
    int Beeps() const { return m_beeps; }

private:
    // The shown native window under a screen point, top of the stack first.
    HWND NativeAt(POINT screen) const;
    void Deliver(InputSink& sink, const Event& event);
    void Restack();

    SIZE m_screen;
    uint32_t m_clock = 0;
    std::unordered_map<HWND, NativeWindow> m_windows;
    std::vector<HWND> m_stack; // top first
    std::deque<Event> m_events;
    std::string m_clipboard;
    int m_beeps = 0;
    bool m_topmostSupported = true;
    HWND m_grab = 0; // the window that took a button press, until all are up
    unsigned m_buttonsDown = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend(int screenWidth, int screenHeight);
// The running backend when it is the headless one; the headless test API
// stops the process with a clear message when it is not.
HeadlessBackend& CurrentHeadlessBackend();

} // namespace platform
