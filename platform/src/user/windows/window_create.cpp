// CreateWindow(Ex): the record, then WM_GETMINMAXINFO (top-level windows),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY
// and, for WS_VISIBLE, the show. Any procedure on the way may destroy the
// window; creation then answers 0.

#include "backends/backend.h"
#include "core/subsystems.h"
#include "gdi/surface_dc.h"
#include "platform/user.h"
#include "user/messages/send_message.h"
#include "user/windows/geometry.h"
#include "user/windows/window_class.h"
#include "user/windows/window_lifecycle.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

// Counts the top-level windows placed by default; it gives each the next step of the cascade.
int g_cascade = 0;

MINMAXINFO DefaultMinMax()
{
    MINMAXINFO mmi;
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    mmi.ptMaxSize = {cx, cy};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {std::max(cx, 32767), std::max(cy, 32767)};
    return mmi;
}

// Only windows the user can size have a smallest size; a popup menu or a
// tool window may be as small as it likes.
bool KeepsMinimumSize(LONG style) { return (style & WS_THICKFRAME) || !(style & WS_POPUP); }

} // namespace

// Climbs from the child towards the top-level window, telling each parent in turn. It stops after
// the first parent that is not itself a child, or at a window with WS_EX_NOPARENTNOTIFY. A parent
// destroyed by its own procedure ends the climb too, as there is no sound way on from it.
void NotifyParents(Window* child, WPARAM event, LPARAM lParam)
{
    Window* current = child;
    while (current && current->IsChild() && !(current->exStyle & WS_EX_NOPARENTNOTIFY)) {
        Window* parent = ParentOf(current);
        if (!parent)
            break;
        WindowHold hold(parent);
        SendTo(parent, WM_PARENTNOTIFY, event, lParam);
        if (!hold.Alive())
            break;
        current = parent;
    }
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, LONG style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    auto cls = FindClass(className);
    if (!cls || !WindowTableReady())
        return 0;
    if (parent == DesktopHwnd())
        parent = 0;
    // WS_CHILD decides what the parent argument means. A child must have a living parent; for any
    // other window the argument is optional and names an owner, raised to its top-level window, so
    // passing a button makes the window around it the owner.
    const bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = nullptr;
    Window* owner = nullptr;
    if (child) {
        parentWindow = LiveWindow(parent);
        if (!parentWindow || parentWindow->life != Life::Alive)
            return 0;
    } else if (parent) {
        Window* given = LiveWindow(parent);
        if (!given || given->life != Life::Alive)
            return 0;
        owner = TopLevelOf(given);
    }

    if (child) {
        // The default in x or width settles y or height as well, whatever the caller gave for
        // them.
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    } else {
        int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
        if (x == CW_USEDEFAULT) {
            // With a caption of 20 and a frame of 4 the step is 24: windows open at 0, 24, 48 and
            // so on to 168, and the ninth starts again at 0.
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            x = y = step * (g_cascade++ % 8);
        }
        if (width == CW_USEDEFAULT) {
            // The size reaches to three quarters of the screen, less the starting corner: on a
            // screen 800 wide, a window at x = 48 becomes 552 wide. The smallest tracking size is
            // the floor.
            width = Saturated(std::max<int64_t>(int64_t(screenW) * 3 / 4 - x, GetSystemMetrics(SM_CXMINTRACK)));
            height = Saturated(std::max<int64_t>(int64_t(screenH) * 3 / 4 - y, GetSystemMetrics(SM_CYMINTRACK)));
        }
    }
    // The place and size are the caller's: they are brought within the
    // coordinates here, before anything is worked out from them.
    RECT placed = PlacedRect(x, y, width, height);
    x = placed.left;
    y = placed.top;
    width = Width(placed);
    height = Height(placed);

    Window* window = NewWindowRecord();
    if (!window)
        return 0;
    const HWND hwnd = window->hwnd;
    window->cls = cls;
    // Counted before the first message goes out, so no procedure can unregister the class while
    // the window is being made.
    ++cls->windowCount;
    SetProcedure(window, WndProcHandle(cls->wc.lpfnWndProc));
    // The window is shown once it is made; minimised and maximised states are
    // reached through ShowWindow, like every later change.
    window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = exStyle;
    window->instance = instance;
    if (child) {
        // The same argument is a control id for a child and a menu for a top-level window.
        window->id = menuOrId;
        window->parent = parentWindow->hwnd;
    } else {
        window->menu = menuOrId;
        window->owner = owner ? owner->hwnd : 0;
        // A window owned by one that is kept above all others is kept there
        // too, so it never opens behind its owner.
        if (owner && (owner->exStyle & WS_EX_TOPMOST))
            window->exStyle |= WS_EX_TOPMOST;
    }
    window->extra.assign(size_t(cls->wc.cbWndExtra), 0);
    window->windowRect = placed;
    window->clientRect = window->windowRect;
    window->normalRect = window->windowRect;
    LinkWindow(window, child);
    // Taken before the first message. From here on each send may end in the window's destruction,
    // and the hold keeps the record readable for the checks that follow.
    WindowHold hold(window);

    MINMAXINFO mmi = DefaultMinMax();
    if (!child) {
        SendTo(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!hold.Alive())
            return 0;
        // The maximum is applied first and the minimum after it, so the minimum wins if the two
        // conflict: a maximum of 100 and a minimum of 120 give 120.
        width = std::min(width, mmi.ptMaxTrackSize.x);
        height = std::min(height, mmi.ptMaxTrackSize.y);
        if (KeepsMinimumSize(window->style)) {
            width = std::max(width, mmi.ptMinTrackSize.x);
            height = std::max(height, mmi.ptMinTrackSize.y);
        }
        // The procedure's answer is as much from outside as the caller's.
        window->windowRect = PlacedRect(x, y, width, height);
        // Read back because PlacedRect may have cut the size: at x = 32000 a width of 1000 becomes
        // 767. The creation messages must name the size the record has.
        width = Width(window->windowRect);
        height = Height(window->windowRect);
        window->clientRect = window->normalRect = window->windowRect;
    }

    // One structure serves both WM_NCCREATE and WM_CREATE. Place and size are the adjusted ones,
    // but the styles are as the caller gave them, so WS_VISIBLE can appear here while the record
    // does not have it yet.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = child ? parentWindow->hwnd : (owner ? owner->hwnd : 0);
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // Zero from WM_NCCREATE refuses the window. It gets WM_NCDESTROY but no WM_DESTROY, since it
    // never reached WM_CREATE. If the procedure has already begun the destruction itself, nothing
    // more is done here.
    if (!SendTo(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (hold.Alive() && window->life == Life::Alive) {
            window->life = Life::Dying;
            SendTo(window, WM_NCDESTROY, 0, 0);
            FinalizeWindow(window);
        }
        return 0;
    }
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;
    // A procedure may have set WS_VISIBLE during WM_NCCREATE; that counts as a wish to be shown.
    // The bit is then cleared, because ShowWindow sends WM_SHOWWINDOW only to a window it finds
    // hidden.
    const bool show = (style & WS_VISIBLE) || (window->style & WS_VISIBLE);
    window->style &= ~WS_VISIBLE;
    // The client rectangle may come from the window's procedure, so it is brought within the
    // coordinates like the caller's values.
    window->clientRect = ClampedRect(CalcClientRect(window, window->windowRect));
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;

    if (!child) {
        // The native window is made before WM_CREATE is sent. The minimum size passed on is the
        // one the procedure answered to WM_GETMINMAXINFO.
        CreateNativeFor(window);
        if (window->hasNative) {
            if (window->style & WS_THICKFRAME)
                CurrentBackend().SetNativeMinimumSize(hwnd, mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
            if (cls->wc.hIcon)
                if (const Surface* icon = gdi::SurfaceOfIcon(cls->wc.hIcon))
                    CurrentBackend().SetNativeIcon(hwnd, *icon);
        }
    }

    // By now the window is complete enough for the full destruction, so -1 leads to DestroyWindow
    // rather than to the short way taken after WM_NCCREATE.
    if (SendTo(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (hold.Alive())
            DestroyWindow(hwnd);
        return 0;
    }
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;

    // WM_MOVE names the client area's corner in the parent's client
    // coordinates (the screen's for a top-level window).
    RECT client = window->clientRect;
    POINT clientOrigin{client.left, client.top};
    SendTo(window, WM_SIZE, SIZE_RESTORED, MakeLParam(WORD(Width(client)), WORD(Height(client))));
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;
    // Each coordinate travels as 16 bits: a corner at -4 is sent as 0xFFFC, and the receiver must
    // read it as signed.
    SendTo(window, WM_MOVE, 0, MakeLParam(WORD(clientOrigin.x), WORD(clientOrigin.y)));
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;

    // The parents hear of the child only after it has accepted WM_CREATE and knows its size and
    // place.
    if (child)
        NotifyParents(window, WM_CREATE, MakeLParam(hwnd, window->id));
    if (!hold.Alive() || window->life != Life::Alive)
        return 0;

    if (show) {
        // Minimised wins if both bits are given. Without WS_VISIBLE neither has any effect, as
        // they were taken out of the record's style above.
        int command = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
        ShowWindow(hwnd, command);
        if (!hold.Alive() || window->life != Life::Alive)
            return 0;
    }
    return hwnd;
}

HWND CreateWindow(const char* className, const char* windowName, LONG style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
