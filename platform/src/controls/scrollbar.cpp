/*
 * Runs scroll bar windows: it draws the bar, turns mouse, timer and key input into WM_VSCROLL or
 * WM_HSCROLL messages to the parent, and stores range and position in each window's own slot.
 * Input does not move the stored position; that changes only through SBM_SETPOS and SBM_SETRANGE.
 * A press fills g_tracking, mouse moves and timer ticks work from it, and a release or
 * WM_CANCELMODE ends it through StopTracking. Notify runs the parent's code, which may destroy the
 * bar, so its answer counts wherever the window is used afterwards.
 */
#include "controls/scrollbar.h"

#include "controls/window_object.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace platform::controls {

namespace {

namespace classic = platform::gdi::classic;

// The range and position, in the window record's private slot.
struct ScrollBarValues {
    // SetRange and SetPos keep min <= pos <= max, which the clamps rely on. A new bar has the
    // range 0..0 and so holds every position at 0 until a range is set.
    int min = 0;
    int max = 0;
    int pos = 0;
};
constexpr UINT RepeatTimerId = 0x5342;
// A held arrow or track steps at once, again after 400 ms, and then at 450, 500 and so on.
constexpr UINT FirstRepeatMs = 400;
constexpr UINT RepeatMs = 50;

// The one bar the left button holds, and what it holds on it.
struct Tracking {
    HWND hwnd = 0;
    classic::ScrollPart part = classic::ScrollPart::None;
    POINT pointer;          // the pointer as last seen, in the bar's client coordinates
    bool overPart = false;  // the pointer is on the held part, which shows pressed
    bool repeating = false; // past the first pause
    int grabOffset = 0;     // from the thumb's start to the pointer, along the bar
    int dragOffset = -1;    // where the dragged thumb is drawn, from the track's start
    int trackPos = 0;       // the position the dragged thumb stands for
};

Tracking g_tracking;

POINT PointOf(LPARAM lParam)
{
    // Signed, because a captured pointer can leave the bar to the left or above: 0xFFFB must read
    // as -5.
    return POINT{SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam))};
}

WPARAM CodeOf(classic::ScrollPart part)
{
    switch (part) {
    case classic::ScrollPart::LineUp: return SB_LINEUP;
    case classic::ScrollPart::LineDown: return SB_LINEDOWN;
    case classic::ScrollPart::PageUp: return SB_PAGEUP;
    case classic::ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

// The keys of a focused bar; -1 for the others.
int KeyCode(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

} // namespace

void RegisterScrollBarClass()
{
    // A handle left over here would make OnButtonDown ignore every press.
    g_tracking = Tracking{};
    WNDCLASS wc;
    wc.lpfnWndProc = ScrollBarWndProc;
    wc.cbWndExtra = ScrollBar::ExtraBytes;
    wc.lpszClassName = "ScrollBar";
    RegisterClass(&wc);
}

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The object lives for one message, so anything that must last belongs in the window's slot or
    // in g_tracking.
    return ScrollBar(hwnd).Dispatch(msg, wParam, lParam);
}

// One case per message: unpack, call the handler, answer.
LRESULT ScrollBar::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_NCDESTROY:
        // Without this the dead window would still count as the held bar, and presses on all other
        // bars would be ignored.
        if (Tracked())
            g_tracking = Tracking{};
        FreeWindowObject<ScrollBarValues>(m_hwnd);
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole bar
    case WM_ENABLE:
    case WM_SIZE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_KEYDOWN:
        if (KeyCode(wParam) < 0)
            break;
        OnKeyDown(wParam);
        return 0;
    case WM_KEYUP:
        if (KeyCode(wParam) < 0)
            break;
        OnKeyUp(wParam);
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case SBM_SETPOS:
        return SetPos(int(lParam), wParam != 0);
    case SBM_GETPOS:
        return Pos();
    case SBM_SETRANGE: {
        const int* range = reinterpret_cast<const int*>(lParam);
        if (range)
            SetRange(range[0], range[1], wParam != 0);
        return 0;
    }
    case SBM_GETRANGE:
        GetRange(reinterpret_cast<int*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

// --- Geometry and state -------------------------------------------------------------

bool ScrollBar::Vertical() const
{
    return (GetWindowLong(m_hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

classic::Orientation ScrollBar::Orientation() const
{
    return Vertical() ? classic::Orientation::Vertical : classic::Orientation::Horizontal;
}

int ScrollBar::Min() const { return WindowValues<ScrollBarValues>(m_hwnd).min; }
int ScrollBar::Max() const { return WindowValues<ScrollBarValues>(m_hwnd).max; }
int ScrollBar::Pos() const { return WindowValues<ScrollBarValues>(m_hwnd).pos; }

RECT ScrollBar::Bar() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    return client;
}

bool ScrollBar::Tracked() const
{
    return g_tracking.hwnd != 0 && g_tracking.hwnd == m_hwnd;
}

classic::ScrollBarState ScrollBar::PainterState() const
{
    classic::ScrollBarState state;
    state.min = Min();
    state.max = Max();
    state.pos = Pos();
    state.enabled = IsWindowEnabled(m_hwnd) != FALSE;
    if (Tracked()) {
        // A dragged thumb is drawn where the pointer has taken it, not where the stored position
        // would put it, so the two may differ until the drag ends.
        if (g_tracking.part == classic::ScrollPart::Thumb)
            state.dragOffset = g_tracking.dragOffset;
        else if (g_tracking.overPart)
            state.pressed = g_tracking.part;
    }
    return state;
}

classic::ScrollPart ScrollBar::PartAt(POINT client) const
{
    classic::ScrollBarState state = PainterState();
    state.dragOffset = -1;
    return classic::HitTestScrollBar(Bar(), Orientation(), state, client);
}

int ScrollBar::Along(POINT client) const
{
    return Vertical() ? client.y : client.x;
}

// --- Range and position -------------------------------------------------------------

LRESULT ScrollBar::OnCreate()
{
    return WindowObjectToChange<ScrollBarValues>(m_hwnd) ? 0 : -1;
}

LRESULT ScrollBar::SetPos(int pos, bool redraw)
{
    int old = Pos();
    int now = std::clamp(pos, Min(), Max());
    if (ScrollBarValues* values = WindowObjectToChange<ScrollBarValues>(m_hwnd))
        values->pos = now;
    if (redraw && now != old)
        InvalidateRect(m_hwnd, nullptr, FALSE);
    return old;
}

void ScrollBar::SetRange(int minPos, int maxPos, bool redraw)
{
    if (maxPos < minPos)
        std::swap(minPos, maxPos);
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to
    // 0..50.
    if (ScrollBarValues* values = WindowObjectToChange<ScrollBarValues>(m_hwnd))
        *values = {minPos, maxPos, std::clamp(values->pos, minPos, maxPos)};
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ScrollBar::GetRange(int* range) const
{
    if (!range)
        return;
    range[0] = Min();
    range[1] = Max();
}

// --- Input ------------------------------------------------------------------------

bool ScrollBar::Notify(WPARAM code, int pos)
{
    HWND parent = GetParent(m_hwnd);
    if (parent)
        SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, code, MakeLParam(WORD(pos), m_hwnd));
    // False means the bar was destroyed while the parent handled the message, and the caller must
    // not touch it further.
    return IsWindow(m_hwnd) != FALSE;
}

void ScrollBar::OnButtonDown(POINT client)
{
    if (g_tracking.hwnd)
        return;
    if (GetWindowLong(m_hwnd, GWL_STYLE) & WS_TABSTOP) {
        SetFocus(m_hwnd);
        if (!IsWindow(m_hwnd))
            return;
    }
    Part part = PartAt(client);
    if (part == Part::None)
        return;
    // The capture brings moves and the release here even when the pointer is off the bar.
    SetCapture(m_hwnd);
    g_tracking = Tracking{};
    g_tracking.hwnd = m_hwnd;
    g_tracking.part = part;
    g_tracking.pointer = client;
    g_tracking.overPart = true;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    if (part == Part::Thumb) {
        // dragOffset is still -1, so the layout shows the thumb at its stored position. With the
        // track at 16, the thumb at 40 and the pointer at 45, grabOffset is 5 and dragOffset 24.
        classic::ScrollBarLayout layout = classic::LayoutScrollBar(Bar(), Orientation(), PainterState());
        int thumbStart = Vertical() ? layout.thumb.top : layout.thumb.left;
        int trackStart = Vertical() ? layout.track.top : layout.track.left;
        g_tracking.grabOffset = Along(client) - thumbStart;
        g_tracking.dragOffset = thumbStart - trackStart;
        g_tracking.trackPos = Pos();
        return;
    }
    // The first step goes out before the timer starts. The parent may destroy the bar or end the
    // tracking meanwhile, and then no timer may be started.
    if (!Notify(CodeOf(part)) || !Tracked())
        return;
    SetTimer(m_hwnd, RepeatTimerId, FirstRepeatMs, nullptr);
}

void ScrollBar::OnMouseMove(POINT client)
{
    if (!Tracked())
        return;
    g_tracking.pointer = client;
    if (g_tracking.part != Part::Thumb) {
        bool over = PartAt(client) == g_tracking.part;
        if (over != g_tracking.overPart) {
            g_tracking.overPart = over;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return;
    }
    classic::ScrollBarState state = PainterState();
    state.dragOffset = -1;
    classic::ScrollBarLayout layout = classic::LayoutScrollBar(Bar(), Orientation(), state);
    int trackStart = Vertical() ? layout.track.top : layout.track.left;
    int trackLength = Vertical() ? layout.track.bottom - layout.track.top : layout.track.right - layout.track.left;
    int thumbLength = Vertical() ? layout.thumb.bottom - layout.thumb.top : layout.thumb.right - layout.thumb.left;
    // Keeps the grabbed point under the pointer: at 60, with grab 5 and track start 16, the offset
    // is 39. The inner max keeps the bounds in order when the thumb is longer than the track.
    int offset = std::clamp(Along(client) - g_tracking.grabOffset - trackStart, 0, std::max(0, trackLength - thumbLength));
    if (offset != g_tracking.dragOffset) {
        g_tracking.dragOffset = offset;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    int pos = classic::ScrollPosFromThumbOffset(Bar(), Orientation(), state, offset);
    // Several pixels can stand for one position, so the thumb moves by pixels but the parent hears
    // only of new positions. trackPos is set before Notify, since the parent may end the tracking.
    if (pos != g_tracking.trackPos) {
        g_tracking.trackPos = pos;
        Notify(SB_THUMBTRACK, pos);
    }
}

void ScrollBar::OnButtonUp()
{
    if (!Tracked())
        return;
    // StopTracking wipes g_tracking, so the part and the last position are copied first. The
    // parent is told afterwards and finds the bar already released.
    Tracking ended = g_tracking;
    StopTracking();
    if (ended.part == Part::Thumb && !Notify(SB_THUMBPOSITION, ended.trackPos))
        return;
    Notify(SB_ENDSCROLL);
}

// Holding an arrow or the track repeats its code, but only while the pointer
// is on that part: a page step stops once the thumb has reached the pointer.
void ScrollBar::OnTimer(UINT id)
{
    if (id != RepeatTimerId || !Tracked() || g_tracking.part == Part::Thumb) {
        if (id == RepeatTimerId && !Tracked())
            KillTimer(m_hwnd, RepeatTimerId);
        return;
    }
    if (!g_tracking.repeating) {
        g_tracking.repeating = true;
        // Setting the same timer again replaces the long first pause with the short interval.
        SetTimer(m_hwnd, RepeatTimerId, RepeatMs, nullptr);
    }
    // Tested anew on each tick because the thumb can move under a pointer that stands still.
    bool over = PartAt(g_tracking.pointer) == g_tracking.part;
    if (over != g_tracking.overPart) {
        g_tracking.overPart = over;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    if (over)
        Notify(CodeOf(g_tracking.part));
}

void ScrollBar::OnKeyDown(UINT virtualKey)
{
    Notify(WPARAM(KeyCode(virtualKey)));
}

void ScrollBar::OnKeyUp(UINT)
{
    Notify(SB_ENDSCROLL);
}

void ScrollBar::OnCancelMode()
{
    if (!Tracked())
        return;
    StopTracking();
    // A cancelled drag sends no SB_THUMBPOSITION, and the thumb is drawn at the stored position
    // again.
    Notify(SB_ENDSCROLL);
}

void ScrollBar::StopTracking()
{
    // Cleared first, so that whatever the calls below set off finds the bar no longer held.
    g_tracking = Tracking{};
    KillTimer(m_hwnd, RepeatTimerId);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// --- Painting ---------------------------------------------------------------------

void ScrollBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    // Draws the whole bar whatever part was damaged, as the background is not erased.
    if (dc)
        classic::DrawScrollBar(dc, Bar(), Orientation(), PainterState());
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
