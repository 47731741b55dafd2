#pragma once
// What the SDL backend asks of X11 directly, where SDL has no call for it:
// the bell, whether the desktop's window manager can keep a window above the
// others, the layout's use of the right Alt key, the connection's descriptor
// for waiting, the desktop's font resolution, and the handler for a lost
// connection. Xlib's types stay inside sdl_x11.cpp.

#include <SDL.h>

#include <optional>

struct _XDisplay;

namespace platform::sdl::x11 {

using Display = ::_XDisplay;
using WindowId = unsigned long; // an X window (XID); 0 is none

// SDL's connection, reached through one of its windows (nullptr when the
// window is not an X11 one).
Display* DisplayOf(SDL_Window* window);

// The X window of an SDL window (0 when it is not an X11 one).
WindowId WindowOf(SDL_Window* window);

// Maps and raises, or unmaps, a window without asking anyone to focus it.
// For override-redirect popups, which the desktop's window manager leaves
// alone: SDL_ShowWindow would give them the keyboard focus on a display
// without a window manager, and SDL's window flags follow from the map and
// unmap notifications either way.
void MapRaised(Display* display, WindowId window);
void Unmap(Display* display, WindowId window);
void Raise(Display* display, WindowId window);
// The smallest size the window manager lets the user give the window, in
// its WM_NORMAL_HINTS. SDL would also resize the window to the size it has
// and wait for the server to confirm that: five more round trips.
void SetMinimumSize(Display* display, WindowId window, int width, int height);
// Makes an unmapped window override-redirect where SDL did not already
// (SDL_WINDOW_POPUP_MENU does so on X11), so no window manager takes it.
void MakeOverrideRedirect(Display* display, WindowId window);

// The window with the keyboard focus; 0 when no window has it (None, the
// root, or PointerRoot). A round trip, so it answers after every request
// sent before it (a focus that an unmapping reverted is seen).
WindowId FocusedWindow(Display* display);

void Bell(Display* display);
void Flush(Display* display);

// TRUE when a window manager runs that says it keeps windows above others
// (_NET_WM_STATE_ABOVE among its _NET_SUPPORTED atoms).
bool WindowManagerKeepsAbove(Display* display);

// TRUE when the right Alt key (evdev key code 108) selects the third level
// of the layout (ISO_Level3_Shift or Mode_switch) instead of being Alt.
bool RightAltIsLevelThree(Display* display);

int ConnectionFd(Display* display);
// TRUE when events have been read from the connection but not yet handled.
bool EventsWaiting(Display* display);

// Xft.dpi of the desktop's resource database (the RESOURCE_MANAGER property
// of the first screen's root, as Xlib reads it). SDL's connection is not
// reachable before its first window, so it is read through a short-lived
// connection of our own, made with xcb: a connection and one request, none
// of the set-up an Xlib display does. The backend reads it on a thread while
// SDL makes its own connection. Reads no state of the process but the
// environment.
std::optional<int> DesktopXftDpi();

// Installs the handler for a lost connection. `onLost` runs inside Xlib,
// where nothing may touch the display any more; once it returns the process
// ends. Restore puts back whatever was there before.
void InstallConnectionLossHandler(void (*onLost)());
void RestoreConnectionLossHandler();

} // namespace platform::sdl::x11
