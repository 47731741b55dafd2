#pragma once
// The system "ScrollBar" class: a scroll bar as a control of its own,
// horizontal (SBS_HORZ) or vertical (SBS_VERT), drawn by the classic painter
// as two arrow boxes, the track and the thumb.
//
// The bar only reports; its parent decides. A click on an arrow sends
// SB_LINEUP or SB_LINEDOWN, a click on the track beside the thumb
// SB_PAGEUP or SB_PAGEDOWN, and holding the button repeats the code (after
// a first pause) while the pointer stays on that part. Dragging the thumb
// sends SB_THUMBTRACK for every new position it stands for and, at the
// release, SB_THUMBPOSITION; every press ends with SB_ENDSCROLL. The keys
// of a focused bar send the same codes (Home SB_TOP, End SB_BOTTOM).
// Messages go to the parent as WM_VSCROLL or WM_HSCROLL in the 16-bit
// layout: wParam the code, lParam MakeLParam(position, bar). The position
// changes only when someone sets it: SBM_SETPOS / SBM_SETRANGE, which is
// what SetScrollPos and SetScrollRange send for SB_CTL.
//
// The range and position live in the private slot of the window record (a
// new bar has the empty range 0 to 0 and shows no thumb); the one bar the
// mouse holds at a time is followed by the class. State changes only
// invalidate; WM_PAINT draws.

#include "gdi/classic_painter.h"
#include "platform/types.h"

namespace platform::controls {

void RegisterScrollBarClass();
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class ScrollBar {
public:
    static constexpr int ExtraBytes = 0;

    explicit ScrollBar(HWND hwnd) : m_hwnd(hwnd) {}

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    using Part = platform::gdi::classic::ScrollPart;

    bool Vertical() const;
    platform::gdi::classic::Orientation Orientation() const;
    int Min() const;
    int Max() const;
    int Pos() const;
    RECT Bar() const;
    // What the painter needs, with the pressed part and the dragged thumb.
    platform::gdi::classic::ScrollBarState PainterState() const;
    Part PartAt(POINT client) const;
    int Along(POINT client) const;
    bool Tracked() const;

    // --- Range and position (SBM_ messages) -------------------------------
    LRESULT OnCreate();
    LRESULT SetPos(int pos, bool redraw);
    void SetRange(int minPos, int maxPos, bool redraw);
    void GetRange(int* range) const;

    // --- Input -------------------------------------------------------------
    void OnButtonDown(POINT client);
    void OnMouseMove(POINT client);
    void OnButtonUp();
    void OnTimer(UINT id);
    void OnKeyDown(UINT virtualKey);
    void OnKeyUp(UINT virtualKey);
    void OnCancelMode();
    void StopTracking();
    // Sends WM_VSCROLL / WM_HSCROLL; answers whether the bar still exists.
    bool Notify(WPARAM code, int pos = 0);

    void OnPaint();

    HWND m_hwnd;
};

} // namespace platform::controls
