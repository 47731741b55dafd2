#pragma once
// The SDL2 backend's state. One borderless SDL window per top-level window;
// the platform draws the frame and the caption itself and tells, through
// InputSink::HitTest, which parts move and size the window. Pixels reach
// the screen through the window surface (SDL_GetWindowSurface and
// SDL_UpdateWindowSurfaceRects) with framebuffer acceleration off: no
// renderer, no GL, so the process stays small and starts fast.
//
// Sizes: the platform counts in its own pixels; the native windows are
// `m_scale` times larger, every pixel drawn as a square of native pixels.
//
// Sections: start and end, and the desktop services (sdl_backend.cpp);
// native windows and hit-testing (sdl_window.cpp); presenting
// (sdl_present.cpp); waiting and the event switch (sdl_events.cpp).

#include "backends/backend.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_x11.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

struct NativeWindow {
    HWND hwnd = 0;
    SDL_Window* window = nullptr;
    Uint32 id = 0;
    NativeWindowKind kind = NativeWindowKind::Normal;
    x11::WindowId xid = 0; // its X window, on X11
    bool shown = false;
    // A popup's: the window that had the keyboard focus when the popup was
    // shown, which gets it back when the popup goes and leaves none.
    HWND focusReturn = 0;
    bool wantsTopmost = false;
    // The geometry and state the platform last heard of or asked for, in
    // platform pixels; desktop changes are reported only when they differ.
    RECT geometry;
    InputSink::State state = InputSink::State::Normal;
    // The window surface presented last; a new one (SDL makes one when the
    // size changes) must be filled whole, not just where the platform drew.
    SDL_Surface* presentedSurface = nullptr;
    bool createdAfterLoss = false;
    // How far the platform's window reaches beyond this native window, in
    // platform pixels (SetNativeFrameOutside).
    RECT outside{};
};

class SdlBackend final : public Backend {
public:
    static std::unique_ptr<SdlBackend> Start();
    ~SdlBackend() override;

    const char* Name() const override { return "sdl"; }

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

    SIZE ScreenSize() override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    void Beep(UINT type) override;
    uint32_t Now() override;
    bool WaitEvents(InputSink& sink, int timeoutMs) override;
    bool PollEvents(InputSink& sink) override;

    int Scale() const { return m_scale; }

private:
    SdlBackend() = default;

    NativeWindow* Find(HWND hwnd);
    NativeWindow* FindById(Uint32 windowId);
    NativeWindow* FindBySdl(const SDL_Window* window);
    void ApplyTopmost(NativeWindow& native);
    bool MapsWithoutActivation(const NativeWindow& native) const;
    HWND FocusHolder();
    void ReturnFocus(HWND to, x11::WindowId leaving);
    static SDL_HitTestResult HitTestThunk(SDL_Window* window, const SDL_Point* point, void* data);
    SDL_HitTestResult HitTest(NativeWindow& native, const SDL_Point& point);

    void CopyScaled(const Surface& surface, const RECT& rect, POINT shift, SDL_Surface& target);
    void ReportFirstFrame();

    bool DeliverPending(InputSink& sink);
    void WaitForInput(int timeoutMs, const sigset_t* waitMask);
    bool WaitWhileDisplayLost(InputSink& sink, int timeoutMs);
    bool Dispatch(const SDL_Event& event, InputSink& sink);
    bool OnWindowEvent(const SDL_WindowEvent& event, InputSink& sink);
    bool OnKeyEvent(const SDL_KeyboardEvent& event, InputSink& sink);
    bool OnTextInput(const SDL_TextInputEvent& event, InputSink& sink);
    bool ReportGeometry(NativeWindow& native, InputSink::State state, InputSink& sink);
    HWND KeyTarget(Uint32 windowId);
    int Unscaled(int nativeCoordinate) const;
    // A native window's point in the platform window's own pixels.
    POINT ToWindow(const NativeWindow& native, int nativeX, int nativeY) const;
    unsigned CurrentMods() const;

    static void OnDisplayLost();

    std::vector<std::unique_ptr<NativeWindow>> m_windows;
    int m_scale = 1;
    bool m_x11 = false;
    x11::Display* m_display = nullptr; // SDL's X connection, once a window exists
    RightAlt m_rightAlt = RightAlt::Alt;
    HWND m_focus = 0;
    // The shift state as of the last key event handed on. Events are read in
    // batches, so SDL's own state may be ahead of the event at hand. Mouse
    // input carries it; text typed with Ctrl or Alt held is made by the
    // window manager from the key, so it is not sent twice.
    unsigned m_keyMods = ModNone;

    InputSink* m_sink = nullptr;     // during WaitEvents / PollEvents (hit-testing asks it)
    InputSink* m_lastSink = nullptr; // told about a lost display
    bool m_displayLost = false;
    SIZE m_screen{};
    int m_firstFrameFd = -1;
};

} // namespace platform::sdl
