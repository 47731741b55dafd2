/*
 * Looks at an X display from outside the program under test, over an Xlib connection of its own,
 * and plays the window manager's part where a test needs one. Queries answer with 0, -1, an empty
 * value or nullopt when X has nothing to report. Calls that change something end in XSync, so the
 * server has processed the change when they return. Events chosen by WatchRoot and WatchBell wait
 * in the connection until a Take call drains them into members and hands those over. Apart from
 * the constructor and destructor, the methods here use the connection unchecked, so it must be
 * open.
 */
#include "x_probe.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>
#include <vector>

namespace platform::testing {

namespace {

// False makes the server create a missing atom, which is what the constructor relies on.
Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Xlib hands out format-32 items as unsigned long, 8 bytes each on 64-bit Linux, so reading them
// as uint32_t would split every value. A missing property or one of another type gives an empty
// list. The length limit counts 32-bit units: 1 << 20 of them is 4 MiB.
std::vector<unsigned long> Property32(Display* d, Window w, Atom name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 1 << 20, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32) {
            auto* values = reinterpret_cast<unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

} // namespace

XProbe::XProbe(const char* displayName) : m_display(XOpenDisplay(displayName))
{
    // SDL names the window manager's move request only when the atom exists,
    // as it does on every desktop whose window manager can move windows.
    if (m_display)
        Intern(m_display, "_NET_WM_MOVERESIZE");
}

XProbe::~XProbe()
{
    if (!m_display)
        return;
    WithdrawWindowManager();
    XCloseDisplay(m_display);
}

// Searched below the root's children too: a window manager puts each
// client window inside a frame of its own.
unsigned long XProbe::FindWindow(const std::string& title)
{
    // A stack of windows still to open up, with their depth. The root has depth 0 and windows of
    // depth 3 are the last opened, so titles are compared down to four levels below the root. The
    // search does not stop at a match: of several equal titles, the one met last wins.
    std::vector<std::pair<Window, int>> pending{{DefaultRootWindow(m_display), 0}};
    unsigned long found = 0;
    while (!pending.empty()) {
        auto [window, depth] = pending.back();
        pending.pop_back();
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            if (Title(children[i]) == title)
                found = children[i];
            else if (depth < 3)
                pending.push_back({children[i], depth + 1});
        }
        if (children)
            XFree(children);
    }
    return found;
}

XGeometry XProbe::Geometry(unsigned long window)
{
    XGeometry g;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return g;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame; translating the window's (0, 0) gives the place on the screen.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    g.viewable = attributes.map_state == IsViewable;
    g.overrideRedirect = attributes.override_redirect;
    return g;
}

unsigned long XProbe::FocusedWindow()
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(m_display))
        return 0;
    return focus;
}

unsigned long XProbe::TransientFor(unsigned long window)
{
    Window owner = None;
    if (!XGetTransientForHint(m_display, window, &owner))
        return 0;
    return owner;
}

// XQueryTree lists children from bottom to top, so a greater index is nearer the viewer. A framed
// client counts by its frame: with root children {A, frame, B}, a window inside the frame gives 1.
// The answer is -1 when a query fails or the window is the root itself.
int XProbe::StackingIndex(unsigned long window)
{
    const Window root = DefaultRootWindow(m_display);
    // The ancestor of the window that is a child of the root.
    Window top = window;
    for (;;) {
        Window rootOut = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, top, &rootOut, &parent, &children, &count))
            return -1;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        top = parent;
    }
    Window rootOut = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, root, &rootOut, &parent, &children, &count))
        return -1;
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == top)
            index = int(i);
    if (children)
        XFree(children);
    return index;
}

std::string XProbe::Title(unsigned long window)
{
    std::string title;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The 4096 also counts 32-bit units, so a title is read up to 16384 bytes; `count` is in bytes
    // here, as the text has format 8.
    if (XGetWindowProperty(m_display, window, Intern(m_display, "_NET_WM_NAME"), 0, 4096, False,
                           Intern(m_display, "UTF8_STRING"), &type, &format, &count, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

std::vector<std::string> XProbe::NetWmState(unsigned long window)
{
    std::vector<std::string> names;
    for (unsigned long atom : Property32(m_display, window, Intern(m_display, "_NET_WM_STATE"), XA_ATOM)) {
        char* name = XGetAtomName(m_display, Atom(atom));
        names.emplace_back(name ? name : "");
        XFree(name);
    }
    return names;
}

std::optional<std::pair<int, int>> XProbe::MinimumSize(unsigned long window)
{
    XSizeHints hints{};
    long supplied = 0;
    // The hints can exist without a minimum size, so the flag decides, not the call's success
    // alone.
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied) || !(hints.flags & PMinSize))
        return std::nullopt;
    return std::make_pair(hints.min_width, hints.min_height);
}

std::vector<unsigned long> XProbe::Icon(unsigned long window)
{
    return Property32(m_display, window, Intern(m_display, "_NET_WM_ICON"), XA_CARDINAL);
}

// The mask leaves 24 bits, so no real pixel can equal the value returned on failure, whose top
// byte is set.
uint32_t XProbe::Pixel(unsigned long window, int x, int y)
{
    XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xDEADBEEF;
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// Xlib reads this property when a connection opens, so a client has to connect afterwards to find
// the text in its XResourceManagerString.
void XProbe::SetResources(const std::string& text)
{
    XChangeProperty(m_display, RootWindow(m_display, 0), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    XSync(m_display, False);
}

void XProbe::RemoveResources()
{
    XDeleteProperty(m_display, RootWindow(m_display, 0), XA_RESOURCE_MANAGER);
    XSync(m_display, False);
}

int XProbe::ScreenWidth() { return DisplayWidth(m_display, DefaultScreen(m_display)); }
int XProbe::ScreenHeight() { return DisplayHeight(m_display, DefaultScreen(m_display)); }

void XProbe::MoveResize(unsigned long window, int x, int y, int width, int height)
{
    XMoveResizeWindow(m_display, window, x, y, unsigned(width), unsigned(height));
    XSync(m_display, False);
}

// Writes the property itself instead of asking a window manager, and replaces the whole list:
// states not named in `atoms` are gone.
void XProbe::SetNetWmState(unsigned long window, const std::vector<std::string>& atoms)
{
    std::vector<Atom> values;
    for (const std::string& name : atoms)
        values.push_back(Intern(m_display, name.c_str()));
    XChangeProperty(m_display, window, Intern(m_display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(values.data()), int(values.size()));
    XSync(m_display, False);
}

// The polite close, as from a title bar's button: with an empty event mask the event goes to the
// client that created the window, which decides what to do. KillClientOf cuts that client's
// connection without asking.
void XProbe::SendDeleteWindow(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(m_display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(Intern(m_display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

void XProbe::KillClientOf(unsigned long window)
{
    XKillClient(m_display, window);
    XSync(m_display, False);
}

// Clients recognise a window manager by a root property naming a check window that carries the
// same property naming itself, so both are written. The window is kept for repeated calls and made
// anew after AbandonWindowManager.
void XProbe::AdvertiseWindowManager()
{
    Window root = DefaultRootWindow(m_display);
    if (!m_wmCheck)
        m_wmCheck = XCreateSimpleWindow(m_display, root, -10, -10, 1, 1, 0, 0, 0);
    Window check = m_wmCheck;
    Atom checkAtom = Intern(m_display, "_NET_SUPPORTING_WM_CHECK");
    XChangeProperty(m_display, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    XChangeProperty(m_display, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    Atom supported[] = {Intern(m_display, "_NET_WM_STATE"), Intern(m_display, "_NET_WM_STATE_ABOVE"),
                        Intern(m_display, "_NET_WM_MOVERESIZE")};
    XChangeProperty(m_display, root, Intern(m_display, "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(supported), 3);
    m_advertised = true;
    XSync(m_display, False);
}

void XProbe::WithdrawWindowManager()
{
    if (!m_advertised)
        return;
    m_advertised = false;
    Window root = DefaultRootWindow(m_display);
    XDeleteProperty(m_display, root, Intern(m_display, "_NET_SUPPORTING_WM_CHECK"));
    XDeleteProperty(m_display, root, Intern(m_display, "_NET_SUPPORTED"));
    if (m_wmCheck)
        XDestroyWindow(m_display, m_wmCheck);
    m_wmCheck = 0;
    XSync(m_display, False);
}

// Leaves the root's properties naming a window that no longer exists, as after a window manager
// that died. m_advertised stays set, so WithdrawWindowManager can still delete them.
void XProbe::AbandonWindowManager()
{
    if (!m_wmCheck)
        return;
    XDestroyWindow(m_display, m_wmCheck);
    m_wmCheck = 0;
    XSync(m_display, False);
}

void XProbe::WatchRoot()
{
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

void XProbe::WatchBell()
{
    int opcode = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // The query also fills m_xkbEventBase, by which Drain recognises the bell events.
    if (XkbQueryExtension(m_display, &opcode, &m_xkbEventBase, &errorBase, &major, &minor))
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(m_display, False);
}

void XProbe::Drain()
{
    // The round trip brings in events the server has already sent; False keeps them in the queue.
    XSync(m_display, False);
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == ClientMessage && event.xclient.message_type != None) {
            XClientMessage message;
            char* name = XGetAtomName(m_display, event.xclient.message_type);
            message.type = name ? name : "";
            XFree(name);
            message.window = event.xclient.window;
            for (int i = 0; i < 5; ++i)
                message.data[i] = event.xclient.data.l[i];
            // In this message item 0 is the action and item 1 the first state to change; 0 there
            // names no atom.
            if (message.type == "_NET_WM_STATE" && event.xclient.data.l[1]) {
                char* atom = XGetAtomName(m_display, Atom(event.xclient.data.l[1]));
                message.firstAtom = atom ? atom : "";
                XFree(atom);
            }
            m_messages.push_back(message);
        } else if (m_xkbEventBase && event.type == m_xkbEventBase &&
                   reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
            ++m_bells;
        }
    }
}

// Hands over what came since the last call and leaves the list empty, so each message is reported
// once.
std::vector<XClientMessage> XProbe::TakeClientMessages()
{
    Drain();
    return std::exchange(m_messages, {});
}

int XProbe::TakeBells()
{
    Drain();
    return std::exchange(m_bells, 0);
}

} // namespace platform::testing
