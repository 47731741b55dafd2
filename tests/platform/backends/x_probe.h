#pragma once
// The test's own connection to the X display: it looks at native windows the
// way a window manager or a test tool would, and does to them what a window
// manager does (move, close, change state). Xlib's types stay in x_probe.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace platform::testing {

struct XGeometry {
    int x = 0; // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
    bool overrideRedirect = false; // no window manager manages it
};

struct XClientMessage {
    std::string type;
    unsigned long window = 0;
    long data[5] = {};
    std::string firstAtom; // data[1] by name, for _NET_WM_STATE
};

class XProbe {
public:
    explicit XProbe(const char* displayName);
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;
    bool Connected() const { return m_display != nullptr; }

    // The top-level window whose _NET_WM_NAME is `title` (0 when none).
    unsigned long FindWindow(const std::string& title);
    XGeometry Geometry(unsigned long window);
    std::string Title(unsigned long window);
    std::vector<std::string> NetWmState(unsigned long window);
    std::optional<std::pair<int, int>> MinimumSize(unsigned long window);
    std::vector<unsigned long> Icon(unsigned long window);
    // The pixel as 0xRRGGBB.
    uint32_t Pixel(unsigned long window, int x, int y);
    // The window with the keyboard focus; 0 when none has it (None, the
    // root, PointerRoot).
    unsigned long FocusedWindow();
    // The window a window is tied to (WM_TRANSIENT_FOR; 0 when none).
    unsigned long TransientFor(unsigned long window);
    // Where the window (its window manager's frame, if any) stands in the
    // stacking of the screen: higher is nearer the top; -1 when not found.
    int StackingIndex(unsigned long window);
    // Sets the desktop's resource database (RESOURCE_MANAGER on the first
    // screen's root), as xrdb does; nothing removes it.
    void SetResources(const std::string& text);
    void RemoveResources();
    int ScreenWidth();
    int ScreenHeight();

    // What a window manager does.
    void MoveResize(unsigned long window, int x, int y, int width, int height);
    void SetNetWmState(unsigned long window, const std::vector<std::string>& atoms);
    void SendDeleteWindow(unsigned long window);
    void KillClientOf(unsigned long window);
    // Says on the root window that an EWMH window manager runs that can keep
    // windows above others, until Withdraw (or the end of this connection,
    // after which the claim is visibly stale).
    void AdvertiseWindowManager();
    void WithdrawWindowManager();
    // The window manager's check window goes away, its claim stays behind.
    void AbandonWindowManager();

    // Client messages sent to the root window (requests to the window
    // manager) and bell notifications, once watching has started.
    void WatchRoot();
    std::vector<XClientMessage> TakeClientMessages();
    void WatchBell();
    int TakeBells();

private:
    void Drain();

    ::_XDisplay* m_display = nullptr;
    unsigned long m_wmCheck = 0;
    bool m_advertised = false;
    int m_xkbEventBase = 0;
    std::vector<XClientMessage> m_messages;
    int m_bells = 0;
};

} // namespace platform::testing
