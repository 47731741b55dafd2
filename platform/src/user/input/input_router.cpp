/*
 * Stores backend events raw, in arrival order, and turns them into window messages on demand.
 * TakeInputMessage searches the messages already routed, then routes one raw event at a time until
 * one matches the filter or nothing is left. Routing updates the queue's key state and cursor,
 * picks a target from the capture, the focus or a hit test, and appends a message to the routed
 * list. It can also send messages and activate windows, so targets are looked up again or held
 * across those calls.
 */
#include "user/input/input_router.h"

#include "core/subsystems.h"
#include "platform/user.h"
#include "user/frame/scroll_bars.h"
#include "user/input/focus.h"
#include "user/input/keyboard_state.h"
#include "user/messages/message_queue.h"
#include "user/messages/send_message.h"
#include "user/windows/geometry.h"
#include "user/windows/window_class.h"
#include "user/windows/window_table.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

namespace platform::user {

namespace {

constexpr uint32_t DoubleClickMs = 500;

enum class Kind { Key, Text, Move, Button, Wheel };

// Kind decides which fields count: virtualKey and repeat for keys, text for text, button for
// buttons, notches for the wheel; down serves both keys and buttons.
struct RawInput {
    Kind kind = Kind::Key;
    HWND topLevel = 0;
    UINT virtualKey = 0;
    bool down = false;
    bool repeat = false;
    unsigned mods = 0;
    std::string text;
    MouseButton button = MouseButton::Left;
    int notches = 0;
    // Where on the screen the mouse was, taken when the event arrived: the
    // window it came with may move before the event is routed (while it is
    // being dragged, for one).
    POINT screen;
    uint32_t time = 0;
};

// The press that a following one may complete into a double click; valid is false when there is
// none.
struct LastClick {
    HWND hwnd = 0;
    MouseButton button = MouseButton::Left;
    POINT screen;
    uint32_t time = 0;
    bool valid = false;
};

struct InputState {
    std::deque<RawInput> raw;
    // Messages that already have a target but have not been removed, for example because a filter
    // passed them over.
    std::deque<MSG> routed;
    LastClick lastClick;
};

InputState g_input;

uint32_t Now() { return CurrentBackend().Now(); }

UINT ButtonKey(MouseButton button)
{
    switch (button) {
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

// WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN; up is +1, double click +2.
UINT ButtonDownMessage(MouseButton button, bool nonClient)
{
    UINT base = button == MouseButton::Right ? WM_RBUTTONDOWN : button == MouseButton::Middle ? WM_MBUTTONDOWN
                                                                                             : WM_LBUTTONDOWN;
    // The client and non-client button messages are spaced alike, so shifting the base is enough:
    // WM_RBUTTONDOWN 0x204 - 0x201 + 0xA1 gives 0xA4, WM_NCRBUTTONDOWN.
    if (nonClient)
        base = base - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
    return base;
}

// A disabled ancestor blocks its children as well, even when their own style is enabled.
bool InputBlocked(const Window* window)
{
    for (const Window* w = window; w; w = ParentOf(w))
        if (w->style & WS_DISABLED)
            return true;
    return false;
}

void Route(MSG msg) { g_input.routed.push_back(msg); }

// Event positions are relative to the window's outer corner: with the window at (100, 50), (10,
// 20) becomes (110, 70). For a dead window the origin is taken as (0, 0).
POINT ScreenPointOf(HWND topLevel, int x, int y)
{
    Window* top = LiveWindow(topLevel);
    POINT origin = top ? WindowScreenOrigin(top) : POINT{};
    return {origin.x + x, origin.y + y};
}

void RouteKey(const RawInput& ev)
{
    // The modifiers come first and the key itself second, so for a modifier key its own up or down
    // has the last word. Both happen before a target is sought, so a dropped key still counts in
    // GetKeyState.
    SyncQueueModifiers(ev.mods);
    SetQueueKeyState(ev.virtualKey, ev.down);
    const bool alt = (ev.mods & ModAlt) != 0;
    bool sys = alt || ev.virtualKey == VK_MENU || ev.virtualKey == VK_F10;
    Window* target = LiveWindow(FocusHwnd());
    // With no focus window the active one gets the key, as a system key whatever was pressed.
    if (!target) {
        target = LiveWindow(ActiveHwnd());
        sys = true;
    }
    if (!target || InputBlocked(target))
        return;
    UINT message = ev.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The high word of lParam; the low word is a repeat count of 1. A first press gives
    // 0x00000001, a repeated one 0x40000001, a release 0xC0000001, and a release with Alt held
    // 0xE0000001.
    WORD high = 0;
    if (alt)
        high |= 1 << 13; // bit 29: context code
    if (ev.repeat || !ev.down)
        high |= 1 << 14; // bit 30: previous key state
    if (!ev.down)
        high |= 1 << 15; // bit 31: transition
    Route(MSG{target->hwnd, message, WPARAM(ev.virtualKey), MakeLParam(1, high), ev.time, CursorPosition()});
}

// A text event carries no modifiers, so Alt is judged by the queue state that earlier events left;
// this relies on routing in arrival order.
void RouteText(const RawInput& ev)
{
    // With Alt held, the character is the WM_SYSCHAR that TranslateMessage
    // makes from the key.
    if (QueueKeyDown(VK_MENU))
        return;
    Window* target = LiveWindow(FocusHwnd());
    if (!target || InputBlocked(target))
        return;
    // One message per UTF-8 byte: a character encoded as C3 A9 arrives as two WM_CHARs. The
    // unsigned type keeps bytes from 0x80 up from becoming negative.
    for (unsigned char byte : ev.text)
        Route(MSG{target->hwnd, WM_CHAR, WPARAM(byte), MakeLParam(1, 0), ev.time, CursorPosition()});
}

bool IsDoubleClick(const Window* target, MouseButton button, POINT screen, uint32_t time)
{
    const LastClick& last = g_input.lastClick;
    if (!last.valid || last.hwnd != target->hwnd || last.button != button)
        return false;
    // Unsigned subtraction stays right when the clock wraps: 0x50 - 0xFFFFFF00 is 0x150, or 336
    // ms, within the limit.
    if (time - last.time > DoubleClickMs)
        return false;
    // The metrics are full widths centred on the first press, so a width of 4 allows 2 pixels to
    // either side.
    return std::abs(screen.x - last.screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(screen.y - last.screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void RouteMouse(const RawInput& ev)
{
    Window* top = LiveWindow(ev.topLevel);
    if (!top)
        return;
    const POINT screen = ev.screen;
    SetCursorPosition(screen);
    SyncQueueModifiers(ev.mods);
    // Set before the message is built, so MouseKeyFlags includes a button just pressed and leaves
    // out one just released.
    if (ev.kind == Kind::Button)
        SetQueueKeyState(ButtonKey(ev.button), ev.down);

    // While a scroll bar is being tracked it takes the mouse events, and no window message comes
    // of them; the flag is true only for the release of the left button.
    if (ScrollTrackingActive()) {
        ScrollTrackMouse(screen, ev.kind == Kind::Button && ev.button == MouseButton::Left && !ev.down);
        return;
    }

    // A capturing window skips the hit test: hit stays HTCLIENT, so it gets client messages even
    // for points outside it.
    Window* target = LiveWindow(CaptureHwnd());
    LRESULT hit = HTCLIENT;
    if (target) {
        if (InputBlocked(target))
            return;
    } else {
        target = WindowForMouseAt(top, screen);
        if (!target) {
            // A click on a window disabled for its modal dialog brings the
            // dialog forward, with a beep.
            if (ev.kind == Kind::Button && ev.down && (top->style & WS_DISABLED))
                if (Window* popup = EnabledPopupOf(top)) {
                    MessageBeep(0);
                    ActivateWindow(popup, WA_CLICKACTIVE);
                }
            return;
        }
        // A window that answers HTTRANSPARENT lets the point through to its
        // parent. Any of them may go away while it answers.
        HWND hwnd = target->hwnd;
        LPARAM at = MakeLParam(WORD(screen.x), WORD(screen.y));
        hit = SendMessage(hwnd, WM_NCHITTEST, 0, at);
        // Climbs one parent at a time until a window claims the point. If the topmost one is
        // transparent too, the event is dropped below.
        while (hit == HTTRANSPARENT) {
            Window* w = LiveWindow(hwnd);
            if (!w || !w->parent)
                break;
            hwnd = w->parent;
            hit = SendMessage(hwnd, WM_NCHITTEST, 0, at);
        }
        // Looked up again by handle, as the hit-test handlers may have destroyed it.
        target = LiveWindow(hwnd);
        if (!target || hit == HTERROR || hit == HTTRANSPARENT)
            return;
    }
    const bool client = hit == HTCLIENT;

    UINT message;
    if (ev.kind == Kind::Move) {
        message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    } else {
        message = ButtonDownMessage(ev.button, !client) + (ev.down ? 0 : 1);
        // Only a press outside the active top-level window asks about activation, and not while a
        // window has the capture.
        if (ev.down && !CaptureHwnd()) {
            Window* targetTop = TopLevelOf(target);
            if (targetTop && targetTop->hwnd != ActiveHwnd()) {
                WindowHold hold(target);
                WindowHold holdTop(targetTop);
                LRESULT answer =
                    SendTo(target, WM_MOUSEACTIVATE, targetTop->hwnd, MakeLParam(WORD(hit), WORD(message)));
                // Activating and passing the press on are separate answers: the two ANDEAT values
                // drop the press, while MA_NOACTIVATE delivers it without activating.
                if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && holdTop.Alive())
                    ActivateWindow(targetTop, WA_CLICKACTIVE);
                if (!hold.Alive() || answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                    return;
            }
        }
        if (ev.down) {
            // Non-client presses can always become double clicks; client ones only if the window
            // class has CS_DBLCLKS.
            bool wantsDouble = !client || (target->cls && (target->cls->wc.style & CS_DBLCLKS));
            if (IsDoubleClick(target, ev.button, screen, ev.time)) {
                // A completed pair is used up, so three quick presses give down, double click,
                // down. This holds even when the class does not want the double click.
                g_input.lastClick.valid = false;
                if (wantsDouble)
                    message += 2;
            } else {
                g_input.lastClick = {target->hwnd, ev.button, screen, ev.time, true};
            }
        }
    }
    if (client) {
        POINT c = ClientScreenOrigin(target);
        // Left of or above the client corner the differences are negative and wrap in 16 bits: -5
        // is stored as 0xFFFB and reads back as -5 from a signed word.
        Route(MSG{target->hwnd, message, MouseKeyFlags(), MakeLParam(WORD(screen.x - c.x), WORD(screen.y - c.y)),
                  ev.time, screen});
    } else {
        // Non-client messages carry the hit code in wParam and screen coordinates, not client
        // ones.
        Route(MSG{target->hwnd, message, WPARAM(hit), MakeLParam(WORD(screen.x), WORD(screen.y)), ev.time, screen});
    }
}

// The wheel goes to the window under the pointer, whoever has the focus or
// the capture; a window disabled (for a modal dialog, say) does not scroll.
void RouteWheel(const RawInput& ev)
{
    Window* top = LiveWindow(ev.topLevel);
    if (!top)
        return;
    SetCursorPosition(ev.screen);
    SyncQueueModifiers(ev.mods);
    Window* target = WindowForMouseAt(top, ev.screen);
    if (!target || InputBlocked(target))
        return;
    // Limits the count to what int16_t can hold, so a huge value cannot change sign in the cast.
    // The message carries signed notches, with no scaling.
    const int notches = std::clamp(ev.notches, -0x7FFF, 0x7FFF);
    Route(MSG{target->hwnd, WM_MOUSEWHEEL, WPARAM(int16_t(notches)), MakeLParam(WORD(ev.screen.x), WORD(ev.screen.y)),
              ev.time, ev.screen});
}

void RouteNext()
{
    // Taken off the queue before routing, because handlers called while routing may ask for input
    // themselves and must not meet the same event again.
    RawInput ev = std::move(g_input.raw.front());
    g_input.raw.pop_front();
    switch (ev.kind) {
    case Kind::Key: RouteKey(ev); break;
    case Kind::Text: RouteText(ev); break;
    case Kind::Move:
    case Kind::Button: RouteMouse(ev); break;
    case Kind::Wheel: RouteWheel(ev); break;
    }
}

} // namespace

void QueueKey(HWND topLevel, UINT virtualKey, bool down, unsigned mods, bool repeat)
{
    RawInput ev;
    ev.kind = Kind::Key;
    ev.topLevel = topLevel;
    ev.virtualKey = virtualKey;
    ev.down = down;
    // A release is never a repeat, whatever the caller passes.
    ev.repeat = repeat && down;
    ev.mods = mods;
    ev.time = Now();
    g_input.raw.push_back(std::move(ev));
}

void QueueText(HWND topLevel, const char* utf8)
{
    if (!utf8 || !*utf8)
        return;
    RawInput ev;
    ev.kind = Kind::Text;
    ev.topLevel = topLevel;
    // Copies the text, so the caller's buffer need not last until the event is routed.
    ev.text = utf8;
    ev.time = Now();
    g_input.raw.push_back(std::move(ev));
}

void QueueMouseMove(HWND topLevel, int x, int y, unsigned mods)
{
    // Moves that nobody has looked at yet collapse into the latest one.
    if (!g_input.raw.empty()) {
        RawInput& last = g_input.raw.back();
        // Only the newest event can be merged, so a move, a press and a move stay three events and
        // the press keeps its place. A change of modifiers or window also starts a new one.
        if (last.kind == Kind::Move && last.topLevel == topLevel && last.mods == mods) {
            last.screen = ScreenPointOf(last.topLevel, x, y);
            last.time = Now();
            return;
        }
    }
    RawInput ev;
    ev.kind = Kind::Move;
    ev.topLevel = topLevel;
    ev.screen = ScreenPointOf(topLevel, x, y);
    ev.mods = mods;
    ev.time = Now();
    g_input.raw.push_back(std::move(ev));
}

void QueueMouseButton(HWND topLevel, MouseButton button, bool down, int x, int y, unsigned mods)
{
    RawInput ev;
    ev.kind = Kind::Button;
    ev.topLevel = topLevel;
    ev.button = button;
    ev.down = down;
    ev.screen = ScreenPointOf(topLevel, x, y);
    ev.mods = mods;
    // The time of arrival, so double clicks are judged by when the presses came in, however late
    // they are routed.
    ev.time = Now();
    g_input.raw.push_back(std::move(ev));
}

void QueueMouseWheel(HWND topLevel, int notches, int x, int y, unsigned mods)
{
    if (notches == 0)
        return;
    RawInput ev;
    ev.kind = Kind::Wheel;
    ev.topLevel = topLevel;
    ev.notches = notches;
    ev.screen = ScreenPointOf(topLevel, x, y);
    ev.mods = mods;
    ev.time = Now();
    g_input.raw.push_back(std::move(ev));
}

bool TakeInputMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    for (;;) {
        auto& routed = g_input.routed;
        for (auto it = routed.begin(); it != routed.end();) {
            // Messages whose window has died since routing are thrown out here as the search meets
            // them.
            if (!LiveWindow(it->hwnd)) {
                it = routed.erase(it);
                continue;
            }
            // Left in place for a later call with another filter, with its order kept.
            if (!MessageMatches(*it, filter, filterMin, filterMax)) {
                ++it;
                continue;
            }
            *msg = *it;
            // Without removal the next matching call finds the same message again; its key state
            // was already applied when it was routed.
            if (remove)
                routed.erase(it);
            return true;
        }
        if (g_input.raw.empty())
            return false;
        // One event at a time, so the key state does not run ahead of the message returned. The
        // search then starts over, since routing appends to the deque and invalidates its
        // iterators.
        RouteNext();
    }
}

// Raw events stay queued, because their target is not chosen until they are routed. The last click
// is voided so that no later press can pair with it.
void DropInputFor(HWND hwnd)
{
    auto& routed = g_input.routed;
    for (auto it = routed.begin(); it != routed.end();)
        it = it->hwnd == hwnd ? routed.erase(it) : it + 1;
    if (g_input.lastClick.hwnd == hwnd)
        g_input.lastClick.valid = false;
}

void ResetInput() { g_input = InputState{}; }

} // namespace platform::user
