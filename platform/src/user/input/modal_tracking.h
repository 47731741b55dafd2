#pragma once
// The modal loops that own the mouse while a menu is open, a window is moved
// or sized, or a caption box is held: the capture goes to one window, every
// mouse and key message goes to the loop's handler instead of a window
// procedure, and everything else (paints, timers, posted messages) is
// dispatched as usual, so windows keep painting meanwhile. The loop ends when
// its handler says so, when the capture is taken away (WM_CANCELMODE, a
// disabled window) or the window goes, and on WM_QUIT, which it puts back
// for the caller's own loop.

#include "platform/messages.h"

#include <functional>

namespace platform::user {

struct TrackingHandlers {
    // A mouse message (its pt is the screen point, whichever window it was
    // routed to) or a key message; answers whether to go on.
    std::function<bool(const MSG&)> input;
    // Nothing is waiting; answers whether to go on. May be left empty.
    std::function<bool()> idle;
    // Asked before each message; answers whether to go on. May be left empty.
    std::function<bool()> wanted;
};

enum class TrackingEnd { Finished, CaptureLost, Quit };

TrackingEnd RunTrackingLoop(HWND captureWindow, const TrackingHandlers& handlers);

inline bool IsMouseMessage(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCRBUTTONDBLCLK);
}
inline bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

// What a mouse message says, the same for client and non-client messages.
enum class MouseAction { Move, Down, Up };
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    int button = 0; // 0 left, 1 right, 2 middle
    POINT screen;
    DWORD time = 0;
};
MouseEvent DescribeMouse(const MSG& msg);

} // namespace platform::user
