// Another program on the desktop, for the clipboard tests: `get` prints the
// CLIPBOARD's UTF-8 text, `set TEXT` owns the CLIPBOARD with TEXT and hands it
// to whoever asks until it is killed (it prints "ready" once it owns it).
// Each gives up after a few seconds.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Polls, as Xlib has no timed wait. The clock counts whole seconds and the end second is included,
// so a limit of 5 lasts between 5 and 6 seconds.
bool WaitForEvent(Display* d, XEvent& event, int seconds)
{
    const time_t end = time(nullptr) + seconds;
    while (time(nullptr) <= end) {
        // XPending also flushes queued requests, so a caller need not flush before waiting.
        if (XPending(d)) {
            XNextEvent(d, &event);
            return true;
        }
        timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

// Returns 0 once an answer came, 2 when the conversion was refused or nobody owns the selection, 3
// when no answer came in time.
int Get(Display* d, Window w)
{
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom target = XInternAtom(d, "PEER_SELECTION", False);
    // The owner stores the text in this property of w and then sends SelectionNotify, so the
    // property is read only after that event.
    XConvertSelection(d, clipboard, utf8, target, w, CurrentTime);
    XEvent event;
    while (WaitForEvent(d, event, 5)) {
        if (event.type != SelectionNotify)
            continue;
        if (event.xselection.property == None)
            return 2;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length counts four-byte units, so at most 4 MiB are read; True deletes the property
        // once it has been read to its end.
        XGetWindowProperty(d, w, target, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &data);
        if (data) {
            std::fwrite(data, 1, count, stdout);
            XFree(data);
        }
        return 0;
    }
    return 3;
}

// Serves requests until ten seconds or so pass without an event; each event of whatever type
// starts that time again.
int Set(Display* d, Window w, const std::string& text)
{
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom targets = XInternAtom(d, "TARGETS", False);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    XSync(d, False);
    // A refused XSetSelectionOwner reports nothing, so ownership is asked back before "ready" is
    // printed.
    if (XGetSelectionOwner(d, clipboard) != w)
        return 2;
    std::printf("ready\n");
    // Output to a pipe is held in a buffer, and a parent waiting for "ready" would not see it
    // without the flush.
    std::fflush(stdout);
    XEvent event;
    while (WaitForEvent(d, event, 10)) {
        if (event.type != SelectionRequest)
            continue;
        XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Old requestors may name no property; the convention is then to use the target atom as
        // the property.
        reply.property = request.property ? request.property : request.target;
        if (request.target == targets) {
            // Xlib takes format 32 data as an array of longs, which is what Atom is, even where a
            // long has 64 bits.
            Atom offered[] = {targets, utf8, XA_STRING};
            XChangeProperty(d, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 3);
        } else if (request.target == utf8 || request.target == XA_STRING) {
            XChangeProperty(d, request.requestor, reply.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        } else {
            // None tells the requestor that this target is refused; Get returns 2 on such a reply.
            reply.property = None;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d || argc < 2)
        return 1;
    // Never mapped: it only serves as the owner or requestor that the selection calls need.
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    int result = 1;
    if (std::strcmp(argv[1], "get") == 0)
        result = Get(d, w);
    else if (std::strcmp(argv[1], "set") == 0 && argc > 2)
        result = Set(d, w, argv[2]);
    XCloseDisplay(d);
    return result;
}
