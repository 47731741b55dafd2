/*
 * Carries out moving and sizing of a window by mouse or arrow keys, and the holding of its
 * minimise or maximise box. Each action runs RunTrackingLoop with an input handler that returns
 * true to go on and false to finish. The handlers keep the window's handle and look it up again
 * when needed, because it may be destroyed while the loop runs. Sizing asks the window for its
 * limits once, before the loop, and fits every new rectangle to them. The held box is kept in
 * g_pressed, which the frame painter reads through PressedCaptionBox.
 */
#include "user/frame/window_drag.h"

#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/input/modal_tracking.h"
#include "user/menus/menu_loop.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

// How far one arrow key moves a window or one of its borders.
constexpr int KeyStep = 8;

// The edges a sizing drag moves (WMSZ_LEFT 1 ... WMSZ_BOTTOMRIGHT 8).
struct Edges {
    bool left = false, right = false, top = false, bottom = false;
};

// Corners set two flags: 4 gives left and top, 7 gives left and bottom. A value outside 1 to 8
// sets none.
Edges EdgesOf(int edge)
{
    Edges e;
    e.left = edge == 1 || edge == 4 || edge == 7;
    e.right = edge == 2 || edge == 5 || edge == 8;
    e.top = edge == 3 || edge == 4 || edge == 5;
    e.bottom = edge == 6 || edge == 7 || edge == 8;
    return e;
}

struct Limits {
    SIZE min;
    SIZE max;
};

// The defaults are filled in before WM_GETMINMAXINFO is sent, so a window that changes nothing
// gets the system's minimum size and a maximum of at least 32767 each way.
Limits TrackLimits(HWND hwnd)
{
    MINMAXINFO mmi;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    mmi.ptMaxSize = {cx, cy};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {std::max(cx, 32767), std::max(cy, 32767)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    Limits limits{{std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y)},
                  {mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y}};
    // A window may answer with a maximum below its minimum; the minimum then wins, which also
    // keeps the bounds of std::clamp in SizedRect in order.
    limits.max.cx = std::max(limits.max.cx, limits.min.cx);
    limits.max.cy = std::max(limits.max.cy, limits.min.cy);
    return limits;
}

// `from` with the chosen edges moved by dx, dy, each kept where the window's
// size stays within the limits.
RECT SizedRect(const RECT& from, const Edges& edges, int dx, int dy, const Limits& limits)
{
    // The opposite edge stays put and bounds the moving one. With left 100, right 300 and widths
    // of 120 to 500, dx = 150 asks for left 250 but is held to 180, a width of 120.
    RECT r = from;
    if (edges.left)
        r.left = std::clamp(from.left + dx, from.right - int(limits.max.cx), from.right - int(limits.min.cx));
    if (edges.right)
        r.right = std::clamp(from.right + dx, from.left + int(limits.min.cx), from.left + int(limits.max.cx));
    if (edges.top)
        r.top = std::clamp(from.top + dy, from.bottom - int(limits.max.cy), from.bottom - int(limits.min.cy));
    if (edges.bottom)
        r.bottom = std::clamp(from.bottom + dy, from.top + int(limits.min.cy), from.top + int(limits.max.cy));
    return r;
}

void Place(HWND hwnd, const RECT& r)
{
    SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives an empty rectangle once the window is gone.
RECT CurrentRect(HWND hwnd)
{
    Window* window = LiveWindow(hwnd);
    return window ? window->windowRect : RECT{};
}

// WM_SYSKEYDOWN counts too, so a key pressed with Alt held is also recognised.
bool IsKeyDown(const MSG& msg) { return msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN; }

// The arrow keys as a step: dx, dy of -1, 0 or 1.
bool ArrowStep(UINT key, int* dx, int* dy)
{
    *dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    *dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    // False for a key that is not an arrow, which the caller then ignores.
    return *dx || *dy;
}

// A null `edges` means a move; otherwise the flagged edges follow the pointer. `start` is the
// screen point of the press.
void DragWithMouse(HWND hwnd, POINT start, const Edges* edges)
{
    const RECT original = CurrentRect(hwnd);
    const Limits limits = edges ? TrackLimits(hwnd) : Limits{};
    bool moved = false;
    auto follow = [&](POINT p) {
        int dx = p.x - start.x, dy = p.y - start.y;
        // Before the first movement a message at the starting point changes nothing. Afterwards a
        // zero offset still counts, so that bringing the pointer back to the start brings the
        // window back as well.
        if (!dx && !dy && !moved)
            return;
        moved = true;
        // Measured from the original rectangle, not the current one, so travel beyond a size limit
        // does not build up: the edge meets the pointer again on the way back.
        Place(hwnd, edges ? SizedRect(original, *edges, dx, dy, limits) : Offset(original, dx, dy));
    };
    TrackingHandlers handlers;
    handlers.input = [&](const MSG& msg) {
        if (IsKeyMessage(msg.message)) {
            if (IsKeyDown(msg) && msg.wParam == VK_ESCAPE) {
                // Esc undoes the whole drag, while other keys are swallowed and leave it running.
                Place(hwnd, original);
                return false;
            }
            return true;
        }
        MouseEvent mouse = DescribeMouse(msg);
        if (mouse.action == MouseAction::Down)
            return true;
        // Done before the release is tested, so the point of release counts as the last position.
        follow(mouse.screen);
        return !(mouse.action == MouseAction::Up && mouse.button == 0);
    };
    RunTrackingLoop(hwnd, handlers);
    // A press on the caption that moved nothing was a click: its release
    // reaches the window as usual.
    if (!moved && !edges && IsWindow(hwnd))
        PostMessage(hwnd, WM_NCLBUTTONUP, WPARAM(HTCAPTION), MakeLParam(WORD(start.x), WORD(start.y)));
}

// Moving (edges null) or sizing with the arrow keys until Enter or a click;
// Esc puts the window back. Sizing takes the border of the first arrow, and
// a second arrow across it makes that a corner.
void DragWithKeys(HWND hwnd, bool sizing)
{
    const RECT original = CurrentRect(hwnd);
    const Limits limits = sizing ? TrackLimits(hwnd) : Limits{};
    Edges edges;
    bool edgeChosen = false;
    bool cornerChosen = false;
    TrackingHandlers handlers;
    handlers.input = [&](const MSG& msg) {
        // A press of any mouse button ends the mode and keeps the window where it is; other mouse
        // messages are ignored.
        if (IsMouseMessage(msg.message))
            return DescribeMouse(msg).action != MouseAction::Down;
        if (!IsKeyDown(msg))
            return true;
        const UINT key = msg.wParam;
        if (key == VK_RETURN)
            return false;
        if (key == VK_ESCAPE) {
            Place(hwnd, original);
            return false;
        }
        int dx, dy;
        if (!ArrowStep(key, &dx, &dy))
            return true;
        // Unlike the mouse drag, each key step starts from where the window is now, so steps add
        // up.
        RECT now = CurrentRect(hwnd);
        if (!sizing) {
            Place(hwnd, Offset(now, dx * KeyStep, dy * KeyStep));
            return true;
        }
        // The first arrow just picks the border and moves nothing. Right picks the right border; a
        // following Left then pulls it in by 8.
        if (!edgeChosen) {
            edgeChosen = true;
            edges.left = dx < 0;
            edges.right = dx > 0;
            edges.top = dy < 0;
            edges.bottom = dy > 0;
            return true;
        }
        // A second arrow across the chosen border adds the border it points
        // at: the corner between the two then follows both axes.
        const bool horizontalChosen = edges.left || edges.right;
        const bool verticalChosen = edges.top || edges.bottom;
        // With the right border chosen, Down adds the bottom one. That key press moves nothing
        // either, and after it no further border can be added.
        if (!cornerChosen && horizontalChosen != verticalChosen && (horizontalChosen ? dy != 0 : dx != 0)) {
            cornerChosen = true;
            edges.left = edges.left || dx < 0;
            edges.right = edges.right || dx > 0;
            edges.top = edges.top || dy < 0;
            edges.bottom = edges.bottom || dy > 0;
            return true;
        }
        // Only the arrows along the chosen borders move them.
        if (!(edges.left || edges.right))
            dx = 0;
        if (!(edges.top || edges.bottom))
            dy = 0;
        Place(hwnd, SizedRect(now, edges, dx * KeyStep, dy * KeyStep, limits));
        return true;
    };
    RunTrackingLoop(hwnd, handlers);
}

// The caption box being held. `down` turns false while the pointer is off the box, though the
// button is still held.
struct PressedBox {
    HWND hwnd = 0;
    LRESULT hit = HTNOWHERE;
    bool down = false;
};

PressedBox g_pressed;

void ShowPressed(HWND hwnd, LRESULT hit, bool down)
{
    // Recorded before the repaint is asked for, so the painter finds the new state. The repaint is
    // for the window passed in, so clearing with a handle of 0 leaves the old window for the
    // caller to mark.
    g_pressed = {hwnd, hit, down};
    if (Window* window = LiveWindow(hwnd))
        MarkFrameDue(window);
}

} // namespace

void MoveWindowByUser(HWND hwnd, int hit, POINT screen)
{
    Window* window = LiveWindow(hwnd);
    if (!window || hwnd == DesktopHwnd())
        return;
    if (window->style & WS_MINIMIZE) {
        // A minimised window is not moved: a press on it opens its control menu.
        TrackSystemMenuOfIcon(hwnd);
        return;
    }
    // A maximised window is not moved, by mouse or by keyboard.
    if (window->style & WS_MAXIMIZE)
        return;
    if (hit == HTCAPTION)
        DragWithMouse(hwnd, screen, nullptr);
    else
        DragWithKeys(hwnd, false);
}

void SizeWindowByUser(HWND hwnd, int edge, POINT screen)
{
    Window* window = LiveWindow(hwnd);
    // Sizing needs a thick frame and a window that is neither minimised nor maximised.
    if (!window || hwnd == DesktopHwnd() || !(window->style & WS_THICKFRAME) ||
        (window->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    // Values outside 1 to 8, such as the 0 of a keyboard command, lead to the arrow keys.
    if (edge >= 1 && edge <= 8) {
        Edges edges = EdgesOf(edge);
        DragWithMouse(hwnd, screen, &edges);
    } else {
        DragWithKeys(hwnd, true);
    }
}

void TrackCaptionBox(HWND hwnd, LRESULT hit)
{
    Window* window = LiveWindow(hwnd);
    if (!window)
        return;
    // Relative to the window, so the handler takes the window's current origin off each mouse
    // position before comparing.
    const RECT box = hit == HTMINBUTTON ? MinimizeBoxRect(window) : MaximizeBoxRect(window);
    if (Empty(box))
        return;
    // Starts true because the press itself landed on the box.
    bool inside = true;
    ShowPressed(hwnd, hit, true);
    TrackingHandlers handlers;
    handlers.input = [&](const MSG& msg) {
        if (IsKeyMessage(msg.message)) {
            if (IsKeyDown(msg) && msg.wParam == VK_ESCAPE) {
                // Marks the press as cancelled, so no command is sent after the loop.
                inside = false;
                return false;
            }
            return true;
        }
        // The window may have been destroyed since the last message; the loop then ends.
        Window* w = LiveWindow(hwnd);
        if (!w)
            return false;
        MouseEvent mouse = DescribeMouse(msg);
        POINT origin = WindowScreenOrigin(w);
        bool now = Contains(box, POINT{mouse.screen.x - origin.x, mouse.screen.y - origin.y});
        // Repaints when the pointer crosses the box's edge, not on each move.
        if (now != inside) {
            inside = now;
            ShowPressed(hwnd, hit, inside);
        }
        return !(mouse.action == MouseAction::Up && mouse.button == 0);
    };
    RunTrackingLoop(hwnd, handlers);
    // Cleared before the command goes out, so that any painting it causes shows the box released.
    ShowPressed(0, HTNOWHERE, false);
    if (Window* w = LiveWindow(hwnd)) {
        MarkFrameDue(w);
        if (!inside)
            return;
        // The style is read after the loop, so the maximise box restores a window that is
        // maximised at that moment.
        WPARAM command = hit == HTMINBUTTON ? SC_MINIMIZE : (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
        SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
    }
}

LRESULT PressedCaptionBox(HWND hwnd)
{
    // HTNOWHERE also while the button is held with the pointer off the box, which makes the
    // painter draw it raised.
    return hwnd && g_pressed.hwnd == hwnd && g_pressed.down ? g_pressed.hit : HTNOWHERE;
}

} // namespace platform::user
