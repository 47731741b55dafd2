/*
 * Gives the SDL backend direct Xlib and xcb access. Callers first turn an SDL_Window into a
 * display and a window id, then hand these to the small request functions, which do nothing on a
 * null display or a zero window and flush so that the request leaves at once. The font resolution
 * lookup opens and closes an xcb connection of its own and shares no state with that path. The
 * loss handler is process-wide: three globals hold the callback, the displaced handler and whether
 * ours is in place.
 */
#include "backends/sdl/sdl_x11.h"

#include "backends/sdl/sdl_scale.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace platform::sdl::x11 {

namespace {

void (*g_onLost)() = nullptr;
XIOErrorHandler g_previousIoHandler = nullptr;
bool g_ioHandlerInstalled = false;

// Runs when Xlib finds the connection broken. _exit skips atexit handlers and static destructors,
// so none of them can reach the dead display; it skips stdio's flushing too, which is why all
// streams are flushed by hand first.
int OnIoError(::Display*)
{
    if (g_onLost)
        g_onLost();
    std::fprintf(stderr, "platform: the X display was lost\n");
    std::fflush(nullptr);
    _exit(1);
}

// Property reads on windows that may be gone (a stale window-manager check
// window) must not end the process through Xlib's default error handler.
int g_ignoredErrors = 0;
// Xlib ignores the returned value; returning at all is what lets the process go on.
int IgnoreError(::Display*, XErrorEvent*)
{
    ++g_ignoredErrors;
    return 0;
}

// One property of 32-bit items, or an empty result.
std::vector<unsigned long> Property32(::Display* display, Window window, Atom name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Length counts 32-bit units, so at most 4096 items come back and a longer property is cut
    // there.
    if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &actualFormat, &count,
                           &after, &data) == Success &&
        data) {
        if (actualType == type && actualFormat == 32) {
            // Xlib delivers format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading
            // them as 32-bit integers would split every item.
            auto* values = reinterpret_cast<unsigned long*>(data);
            items.assign(values, values + count);
        }
        // Freed even when the type or format did not match, since Xlib may allocate a buffer in
        // that case too.
        XFree(data);
    }
    return items;
}

} // namespace

Display* DisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this version to know the structure's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

WindowId WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

void MapRaised(Display* display, WindowId window)
{
    if (!display || !window)
        return;
    XMapRaised(display, window);
    XFlush(display);
}

void Unmap(Display* display, WindowId window)
{
    if (!display || !window)
        return;
    XUnmapWindow(display, window);
    XFlush(display);
}

void Raise(Display* display, WindowId window)
{
    if (!display || !window)
        return;
    XRaiseWindow(display, window);
    XFlush(display);
}

void SetMinimumSize(Display* display, WindowId window, int width, int height)
{
    if (!display || !window)
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    long supplied = 0;
    // XSetWMNormalHints replaces the whole property, so the hints already there are read first and
    // kept. Without any, the flags start from zero and only the minimum size is declared.
    if (!XGetWMNormalHints(display, window, hints, &supplied))
        hints->flags = 0;
    hints->flags |= PMinSize;
    hints->min_width = width;
    hints->min_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    XFlush(display);
}

void MakeOverrideRedirect(Display* display, WindowId window)
{
    XWindowAttributes attributes;
    if (!display || !window || !XGetWindowAttributes(display, window, &attributes) || attributes.override_redirect)
        return;
    XSetWindowAttributes changed;
    changed.override_redirect = True;
    // The mask names the one field the server is to take, so the rest of the structure can stay
    // unset.
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &changed);
    XFlush(display);
}

WindowId FocusedWindow(Display* display)
{
    if (!display)
        return 0;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display))
        return 0;
    return focus;
}

void Bell(Display* display)
{
    if (!display)
        return;
    XBell(display, 0);
    XFlush(display);
}

void Flush(Display* display)
{
    if (display)
        XFlush(display);
}

bool WindowManagerKeepsAbove(Display* display)
{
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);

    // The error handler is shared by the whole process. Syncing first lets errors of earlier
    // requests reach the handler they belong to, before the swap.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    bool alive = false;
    auto wm = Property32(display, root, check, XA_WINDOW);
    if (!wm.empty()) {
        // A window manager that has gone leaves its properties on the root;
        // its check window then no longer names itself.
        auto self = Property32(display, Window(wm[0]), check, XA_WINDOW);
        // If the root names window 0x400001, that window's own property must also say 0x400001; a
        // destroyed window gives an empty result and counts as gone.
        alive = !self.empty() && self[0] == wm[0];
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!alive)
        return false;
    for (unsigned long atom : Property32(display, root, supported, XA_ATOM))
        if (Atom(atom) == above)
            return true;
    return false;
}

bool RightAltIsLevelThree(Display* display)
{
    if (!display)
        return false;
    constexpr KeyCode RightAltKeyCode = 108;
    // Group 0, level 0 is the symbol the key gives in the first layout with no modifier held.
    KeySym sym = XkbKeycodeToKeysym(display, RightAltKeyCode, 0, 0);
    return sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch;
}

int ConnectionFd(Display* display) { return display ? ConnectionNumber(display) : -1; }

// QueuedAlready looks only at Xlib's own queue and does no I/O. Such events no longer make the
// descriptor readable, so waiting on that alone would miss them.
bool EventsWaiting(Display* display) { return display && XEventsQueued(display, QueuedAlready) > 0; }

// The resource database in pieces of this many 32-bit units, up to the most
// Xlib would take.
constexpr uint32_t ResourcePieceLongs = 1u << 16;
// 419430400 bytes, which is 1600 full pieces of 262144 bytes.
constexpr size_t MaxResourceBytes = size_t(400) << 20;

std::optional<int> DesktopXftDpi()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // A failed xcb connection is still an object that has to be released with xcb_disconnect.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return std::nullopt;
    }
    std::string resources;
    bool complete = false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem > 0) {
        const xcb_window_t root = screens.data->root;
        for (uint32_t offset = 0; resources.size() < MaxResourceBytes;) {
            xcb_get_property_cookie_t cookie = xcb_get_property(
                connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, offset, ResourcePieceLongs);
            xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
            if (!reply)
                break;
            // A property that does not exist replies with type 0 and format 0, so it ends the loop
            // as incomplete.
            bool text = reply->type == XCB_ATOM_STRING && reply->format == 8;
            if (text)
                resources.append(static_cast<const char*>(xcb_get_property_value(reply)),
                                 size_t(xcb_get_property_value_length(reply)));
            uint32_t after = reply->bytes_after;
            free(reply);
            if (!text || after == 0) {
                complete = text;
                break;
            }
            // The offset counts 4-byte units like the length. A property of 300000 bytes gives
            // 262144 first with 37856 left over, and the second request at offset 65536 fetches
            // those.
            offset += ResourcePieceLongs;
        }
    }
    xcb_disconnect(connection);
    // A failed reply or reaching the size cap also lands here, so a truncated database is not
    // parsed.
    if (!complete)
        return std::nullopt;
    return XftDpiFromResources(resources.c_str());
}

void InstallConnectionLossHandler(void (*onLost)())
{
    g_onLost = onLost;
    // A second call changes only the callback. Installing again would save OnIoError as its own
    // predecessor, and restoring would then leave it in place.
    if (!g_ioHandlerInstalled) {
        g_previousIoHandler = XSetIOErrorHandler(OnIoError);
        g_ioHandlerInstalled = true;
    }
}

void RestoreConnectionLossHandler()
{
    if (g_ioHandlerInstalled) {
        XSetIOErrorHandler(g_previousIoHandler);
        g_ioHandlerInstalled = false;
    }
    g_onLost = nullptr;
}

} // namespace platform::sdl::x11
