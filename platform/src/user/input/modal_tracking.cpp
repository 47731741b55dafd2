/*
 * Takes messages off the queue itself and gives mouse and key messages to the caller's input
 * handler before they reach a window procedure. Each pass asks wanted, checks the capture and then
 * takes one message, so a change made by a handler is noticed before more input is acted on.
 * DescribeMouse gives such handlers one form of event for client and non-client messages.
 */
#include "user/input/modal_tracking.h"

#include "platform/user.h"
#include "user/messages/send_message.h"

namespace platform::user {

TrackingEnd RunTrackingLoop(HWND captureWindow, const TrackingHandlers& handlers)
{
    // A close signal waits until the menu, the move or the size is done.
    ProgramCall call;
    SetCapture(captureWindow);
    TrackingEnd end = TrackingEnd::Finished;
    for (;;) {
        if (handlers.wanted && !handlers.wanted())
            break;
        // A handler or a dispatched message may have destroyed the window or moved the capture
        // since the last pass.
        if (!IsWindow(captureWindow) || GetCapture() != captureWindow) {
            end = TrackingEnd::CaptureLost;
            break;
        }
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (handlers.idle && !handlers.idle())
                break;
            // The idle handler may have caused new messages, so the queue is looked at again
            // before sleeping.
            if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE))
                WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            end = TrackingEnd::Quit;
            break;
        }
        // The wheel scrolls nothing under an open menu or a moving window.
        if (msg.message == WM_MOUSEWHEEL)
            continue;
        if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) {
            if (!handlers.input(msg))
                break;
            continue;
        }
        DispatchMessage(&msg);
    }
    // After a loss the capture may belong to another window, which must keep it.
    if (GetCapture() == captureWindow)
        ReleaseCapture();
    return end;
}

MouseEvent DescribeMouse(const MSG& msg)
{
    MouseEvent event;
    event.screen = msg.pt;
    event.time = msg.time;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    // The second press of a double click arrives as a DBLCLK message in place of a plain down, so
    // it counts as Down too.
    case WM_NCLBUTTONDBLCLK: event.action = MouseAction::Down; event.button = 0; break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: event.action = MouseAction::Up; event.button = 0; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: event.action = MouseAction::Down; event.button = 1; break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: event.action = MouseAction::Up; event.button = 1; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: event.action = MouseAction::Down; event.button = 2; break;
    case WM_MBUTTONUP: event.action = MouseAction::Up; event.button = 2; break;
    default: event.action = MouseAction::Move; break;
    }
    return event;
}

} // namespace platform::user
