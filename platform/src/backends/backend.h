#pragma once
// The display backend contract: the few operations the window manager needs of
// a real or a pretend display. A backend owns one native window per top-level
// window, shows the pixels the window manager hands it, and turns what the
// user does into calls of the InputSink. It never calls window procedures
// itself. Implementations: headless/ (in memory, driven by tests) and sdl/.

#include "platform/types.h"

#include <cstdint>
#include <string>

namespace platform {

struct Surface;

// Shift and button state that comes with input, as the platform counts it.
enum KeyMods : unsigned {
    ModNone = 0,
    ModShift = 1,
    ModCtrl = 2,
    ModAlt = 4,
};

enum class MouseButton { Left, Right, Middle };

// What a backend reports. The window manager implements this; coordinates are
// in pixels of the top-level window (0, 0 = its top-left outer corner).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnKey(HWND topLevel, UINT virtualKey, bool down, unsigned mods, bool repeat) = 0;
    // One typed character as UTF-8 bytes (printable characters only; control
    // characters are made by the window manager from the keys).
    virtual void OnText(HWND topLevel, const char* utf8) = 0;
    virtual void OnMouseMove(HWND topLevel, int x, int y, unsigned mods) = 0;
    virtual void OnMouseButton(HWND topLevel, MouseButton button, bool down, int x, int y, unsigned mods) = 0;
    // The wheel turned `notches` (positive: away from the user) with the
    // pointer at (x, y).
    virtual void OnMouseWheel(HWND topLevel, int notches, int x, int y, unsigned mods) = 0;
    // The window manager, the session's end or the loss of the display asks the
    // window (or, with 0, every window) to close.
    virtual void OnCloseRequest(HWND topLevel) = 0;
    // The native window was moved, resized, minimised, maximised or restored by
    // the window manager; the rectangle is the outer window on the screen.
    enum class State { Normal, Minimized, Maximized };
    virtual void OnNativeGeometry(HWND topLevel, int x, int y, int width, int height, State state) = 0;
    virtual void OnNativeFocus(HWND topLevel, bool focused) = 0;
    // The native window needs its pixels again (exposed).
    virtual void OnExpose(HWND topLevel) = 0;
    // What lies under a point of the window (HTCAPTION, HTLEFT, HTCLIENT, ...),
    // so that the desktop's window manager can move and size it.
    virtual LRESULT HitTest(HWND topLevel, int x, int y) = 0;
};

// What a native window is for; it decides how the desktop treats the window.
enum class NativeWindowKind {
    // An overlapped window: a place in the task bar, focused when shown.
    Normal,
    // A popup that takes the keyboard (a dialog, a message box): no place of
    // its own in the task bar.
    Dialog,
    // A popup menu: shown above everything without taking the keyboard
    // focus, so keys keep reaching the window whose menu it is; the desktop's
    // window manager does not manage it.
    Menu,
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Native windows, one per top-level window; the rectangle is the outer
    // window on the screen, in pixels. When a popup (a dialog or a menu) that
    // had the keyboard focus, or took it anyway, is hidden or destroyed and
    // leaves the display with no focused window, the focus goes back to the
    // window that had it when the popup was shown.
    virtual bool CreateNativeWindow(HWND topLevel, const RECT& screenRect, const char* title,
                                    NativeWindowKind kind) = 0;
    virtual void DestroyNativeWindow(HWND topLevel) = 0;
    virtual void SetNativeTitle(HWND topLevel, const char* title) = 0;
    virtual void ShowNativeWindow(HWND topLevel, bool show) = 0;
    virtual void MoveNativeWindow(HWND topLevel, const RECT& screenRect) = 0;
    virtual void SetNativeState(HWND topLevel, InputSink::State state) = 0;
    // FALSE when the display cannot keep a window above all others.
    virtual bool SetNativeTopmost(HWND topLevel, bool topmost) = 0;
    virtual void RaiseNativeWindow(HWND topLevel) = 0;
    virtual void SetNativeIcon(HWND topLevel, const Surface& icon) = 0;
    virtual void SetNativeMinimumSize(HWND topLevel, int width, int height) = 0;
    // Ties a window to the one that owns it (a dialog, a message box), so
    // that the desktop keeps it above its owner and treats the two as one.
    virtual void SetNativeOwner(HWND topLevel, HWND owner) = 0;
    // How far the window reaches beyond its native window on each side (a
    // maximised window's frame lies just outside the screen): the native
    // window shows the window without those strips, and the rectangles of
    // MoveNativeWindow and the points of input stay the window's own.
    virtual void SetNativeFrameOutside(HWND topLevel, const RECT& outside) = 0;
    // Shows the window's pixels; `rects` are the parts that changed.
    virtual void Present(HWND topLevel, const Surface& surface, const RECT* rects, int count) = 0;

    virtual SIZE ScreenSize() = 0;
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void Beep(UINT type) = 0;
    // Milliseconds on the backend's clock (the headless clock is virtual).
    virtual uint32_t Now() = 0;
    // Waits up to `timeoutMs` (-1 = no limit) for input and delivers it to the
    // sink; answers whether anything was delivered.
    virtual bool WaitEvents(InputSink& sink, int timeoutMs) = 0;
    // Delivers what is already there without waiting.
    virtual bool PollEvents(InputSink& sink) = 0;
};

} // namespace platform
