/*
 * Keeps the range, position and visibility of a window's own scroll bars and turns a press on one
 * into WM_VSCROLL or WM_HSCROLL messages. A press is sorted into a part of the bar and recorded in
 * g_track, the single tracking record that the mouse handler, the repeat timer and the frame
 * painter share. Arrow and page parts step at once and then on a timer, while the thumb sends
 * positions as the mouse moves. Tracking does not write the bar's stored position; that changes
 * through SetScrollPos and SetScrollRange. Sending a message runs the window's code, which may
 * destroy it or end the tracking, so several paths check again after a send.
 */
#include "user/frame/scroll_bars.h"

#include "platform/user.h"
#include "user/frame/nonclient_metrics.h"
#include "user/messages/send_message.h"
#include "user/messages/timers.h"
#include "user/painting/painting.h"
#include "user/windows/geometry.h"
#include "user/windows/window_pos.h"
#include "user/windows/window_table.h"

#include <algorithm>

namespace platform::user {

namespace {

constexpr UINT FirstRepeatMs = 400;
constexpr UINT RepeatMs = 50;

// TrackedScrollBar hands these out as plain ints and the painter casts them to its own ScrollPart,
// so the order must stay as the header lists it, 0 to 5.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The press being tracked. A hwnd of 0 means no bar is held, and a repeat of 0 means no timer is
// running.
struct Tracking {
    HWND hwnd = 0;
    int bar = SB_VERT;
    Part part = Part::None;
    int grabOffset = 0; // pointer to thumb start, along the bar
    // Starts as the bar's own position, so releasing the thumb without moving it reports the
    // position it already had.
    int trackPos = 0;
    SystemTimerId repeat = 0;
    bool repeating = false;
};

Tracking g_track;

// Gives null for any other bar value, such as SB_BOTH. The public calls test for that, but
// BeginScrollTracking does not, so it must be given SB_VERT or SB_HORZ.
ScrollBarState* StateOf(Window* window, int bar)
{
    if (bar == SB_VERT)
        return &window->vscroll;
    if (bar == SB_HORZ)
        return &window->hscroll;
    return nullptr;
}

LONG StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void FrameChanged(Window* window)
{
    // The zeros are placeholders: the flags rule out a move, a resize, a reorder and an
    // activation, leaving just the request to work out the frame again.
    PlaceWindow(window, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowBar(Window* window, int bar, bool show)
{
    // Leaving early when the bit already matches spares a frame change on each range update.
    // Otherwise the style is written first, so that the new layout is worked out from it.
    LONG bit = StyleBit(bar);
    if (bool(window->style & bit) == show)
        return;
    window->style = show ? (window->style | bit) : (window->style & ~bit);
    FrameChanged(window);
}

WPARAM CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_THUMBPOSITION;
    }
}

UINT MessageOf(int bar) { return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

void SendScroll(Window* window, int bar, WPARAM code, int pos)
{
    // The position travels in the low word of lParam, beside the code in wParam, and is cut to 16
    // bits.
    SendTo(window, MessageOf(bar), code, MakeLParam(WORD(pos), 0));
}

int Along(int bar, POINT p) { return bar == SB_VERT ? p.y : p.x; }

} // namespace

void BeginScrollTracking(Window* window, int bar, POINT screenPoint)
{
    // Ends whatever press is still recorded, stopping its timer, before g_track is overwritten
    // below.
    EndScrollTracking(g_track.hwnd);
    POINT origin = WindowScreenOrigin(window);
    // The bar's rectangles are relative to the window's outer top-left, so the screen point is
    // brought into the same coordinates.
    POINT p{screenPoint.x - origin.x, screenPoint.y - origin.y};
    RECT r = ScrollBarRect(window, bar);
    RECT thumb = ScrollThumbRect(window, bar);
    // The thumb is empty when the range is, so a press on such a bar starts nothing.
    if (Empty(r) || Empty(thumb))
        return;
    int along = Along(bar, p);
    int start = bar == SB_VERT ? r.top : r.left;
    int end = bar == SB_VERT ? r.bottom : r.right;
    int thumbStart = bar == SB_VERT ? thumb.top : thumb.left;
    int thumbEnd = bar == SB_VERT ? thumb.bottom : thumb.right;
    int arrow = bar == SB_VERT ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);

    // The arrows are tested before the thumb, and each span leaves out its end. With a bar from 0
    // to 200, arrows of 16 and a thumb at 80 to 96, a press at 10 is LineUp, 50 PageUp, 90 Thumb,
    // 120 PageDown and 184 LineDown.
    Part part = Part::None;
    if (along < start + arrow)
        part = Part::LineUp;
    else if (along >= end - arrow)
        part = Part::LineDown;
    else if (along >= thumbStart && along < thumbEnd)
        part = Part::Thumb;
    else
        part = along < thumbStart ? Part::PageUp : Part::PageDown;

    g_track = Tracking{};
    g_track.hwnd = window->hwnd;
    g_track.bar = bar;
    g_track.part = part;
    g_track.grabOffset = along - thumbStart;
    g_track.trackPos = StateOf(window, bar)->pos;
    MarkFrameDue(window); // the held part shows pressed
    if (part == Part::Thumb)
        return;
    // The first step goes out with the press itself, before any timer exists.
    SendScroll(window, bar, CodeOf(part), 0);
    // The window's handler may have ended this tracking; a timer started now would then repeat for
    // a press that is over.
    if (g_track.hwnd != window->hwnd)
        return;
    // Holding the button repeats the step, quickly after a first pause.
    g_track.repeat = StartSystemTimer(FirstRepeatMs, [] {
        // The callback finds the window through g_track on each tick instead of capturing a
        // pointer, which could outlive the window.
        Window* w = LiveWindow(g_track.hwnd);
        if (!w) {
            EndScrollTracking(g_track.hwnd);
            return;
        }
        // The first tick swaps the long timer for the short one and still sends its own step
        // below, so steps fall at about 0, 400, 450 and 500 ms.
        if (!g_track.repeating) {
            g_track.repeating = true;
            StopSystemTimer(g_track.repeat);
            g_track.repeat = StartSystemTimer(RepeatMs, [] {
                if (Window* again = LiveWindow(g_track.hwnd))
                    SendScroll(again, g_track.bar, CodeOf(g_track.part), 0);
                else
                    EndScrollTracking(g_track.hwnd);
            });
        }
        SendScroll(w, g_track.bar, CodeOf(g_track.part), 0);
    });
}

bool ScrollTrackingActive() { return g_track.hwnd != 0; }

void ScrollTrackMouse(POINT screenPoint, bool leftButtonUp)
{
    Window* window = LiveWindow(g_track.hwnd);
    if (!window) {
        ResetScrollTracking();
        return;
    }
    // Lets the code below tell whether the window survived each message it is sent.
    WindowHold hold(window);
    const int bar = g_track.bar;
    if (g_track.part == Part::Thumb) {
        ScrollBarState* s = StateOf(window, bar);
        RECT r = ScrollBarRect(window, bar);
        int arrow = bar == SB_VERT ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
        int thumb = bar == SB_VERT ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
        int length = bar == SB_VERT ? Height(r) : Width(r);
        // How far the thumb's start can travel: a bar of 200 with arrows of 16 and a thumb of 16
        // leaves 152.
        int track = length - 2 * arrow - thumb;
        POINT origin = WindowScreenOrigin(window);
        POINT p{screenPoint.x - origin.x, screenPoint.y - origin.y};
        int trackStart = (bar == SB_VERT ? r.top : r.left) + arrow;
        // Taking off the grab offset keeps the thumb under the spot where it was seized, instead
        // of jumping its start to the pointer.
        int offset = Along(bar, p) - g_track.grabOffset - trackStart;
        // Guards the division: a bar too short for its thumb has no travel, and an empty range has
        // no positions.
        if (track > 0 && s->max > s->min) {
            // Adding half the track rounds to the nearest position: range 0 to 100, track 200 and
            // offset 51 give (5100 + 100) / 200 = 26. The clamp holds a pointer beyond either end
            // at min or max, and the 64-bit product keeps a wide range from overflowing.
            int pos = s->min + int((int64_t(std::clamp(offset, 0, track)) * (s->max - s->min) + track / 2) / track);
            if (pos != g_track.trackPos) {
                g_track.trackPos = pos;
                MarkFrameDue(window); // the thumb follows the mouse
                SendScroll(window, bar, SB_THUMBTRACK, pos);
            }
        }
        if (leftButtonUp && hold.Alive()) {
            // Copied out first, because the reset clears g_track.
            int pos = g_track.trackPos;
            ResetScrollTracking();
            SendScroll(window, bar, SB_THUMBPOSITION, pos);
            if (hold.Alive())
                SendScroll(window, bar, SB_ENDSCROLL, 0);
        }
        return;
    }
    // For arrows and page areas mouse moves are ignored, and the release stops the timer before
    // SB_ENDSCROLL, so no step follows it.
    if (leftButtonUp) {
        ResetScrollTracking();
        SendScroll(window, bar, SB_ENDSCROLL, 0);
    }
}

void EndScrollTracking(HWND hwnd)
{
    if (hwnd && g_track.hwnd == hwnd)
        ResetScrollTracking();
}

void ResetScrollTracking()
{
    if (g_track.repeat)
        StopSystemTimer(g_track.repeat);
    // Looked up before the record is cleared, since the handle is lost with it; the repaint then
    // shows the part released.
    Window* window = LiveWindow(g_track.hwnd);
    g_track = Tracking{};
    if (window)
        MarkFrameDue(window);
}

bool TrackedScrollBar(HWND hwnd, int bar, int* part, int* thumbPos)
{
    if (!hwnd || g_track.hwnd != hwnd || g_track.bar != bar)
        return false;
    if (part)
        *part = int(g_track.part);
    if (thumbPos)
        *thumbPos = g_track.trackPos;
    return true;
}

} // namespace platform::user

using namespace platform;
using namespace platform::user;

// SB_CTL names a scroll bar control, which keeps its own range and position:
// the calls become its SBM_ messages.

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    if (bar == SB_CTL)
        return int(SendMessage(hwnd, SBM_SETPOS, WPARAM(redraw != FALSE), LPARAM(pos)));
    Window* window = LiveWindow(hwnd);
    ScrollBarState* s = window ? StateOf(window, bar) : nullptr;
    if (!s)
        return 0;
    int old = s->pos;
    // An empty range has one position, its minimum. The previous position is returned even when it
    // does not change.
    s->pos = s->max > s->min ? std::clamp(pos, s->min, s->max) : s->min;
    if (redraw && s->pos != old)
        MarkFrameDue(window);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    if (bar == SB_CTL)
        return int(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    Window* window = LiveWindow(hwnd);
    ScrollBarState* s = window ? StateOf(window, bar) : nullptr;
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (bar == SB_CTL) {
        int range[2] = {minPos, maxPos};
        // The array lives on this stack frame, which is enough because SendMessage returns after
        // the control has handled the message.
        SendMessage(hwnd, SBM_SETRANGE, WPARAM(redraw != FALSE), reinterpret_cast<LPARAM>(range));
        return;
    }
    Window* window = LiveWindow(hwnd);
    ScrollBarState* s = window ? StateOf(window, bar) : nullptr;
    if (!s)
        return;
    // Puts reversed bounds in order, so 100 and 0 become 0 to 100; std::clamp below needs its low
    // bound first.
    if (maxPos < minPos)
        std::swap(minPos, maxPos);
    s->min = minPos;
    s->max = maxPos;
    s->pos = std::clamp(s->pos, minPos, maxPos);
    // An empty range takes the bar away, and with it a strip of frame.
    ShowBar(window, bar, minPos != maxPos);
    // Changing the frame can run the window's code, so the handle is checked again before the
    // pointer is used.
    if (redraw && LiveWindow(hwnd))
        MarkFrameDue(window);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    if (bar == SB_CTL) {
        int range[2] = {0, 0};
        SendMessage(hwnd, SBM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
        if (minPos)
            *minPos = range[0];
        if (maxPos)
            *maxPos = range[1];
        return;
    }
    Window* window = LiveWindow(hwnd);
    ScrollBarState* s = window ? StateOf(window, bar) : nullptr;
    // Either pointer may be null, and a missing window or bar reads as 0 to 0.
    if (minPos)
        *minPos = s ? s->min : 0;
    if (maxPos)
        *maxPos = s ? s->max : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    Window* window = LiveWindow(hwnd);
    if (!window)
        return;
    // Showing the first bar can lead to the window's destruction, so SB_BOTH checks before the
    // second. The ranges stay as they are, and the next SetScrollRange decides visibility afresh.
    WindowHold hold(window);
    if (bar == SB_VERT || bar == SB_BOTH)
        ShowBar(window, SB_VERT, show != FALSE);
    if (hold.Alive() && (bar == SB_HORZ || bar == SB_BOTH))
        ShowBar(window, SB_HORZ, show != FALSE);
}
