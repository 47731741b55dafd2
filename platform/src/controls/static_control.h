#pragma once
// The system "Static" class: labels, icons, and filled or framed rectangles.
//
// Text labels: SS_LEFT, SS_CENTER and SS_RIGHT break words at the right edge
// and keep the text's own line breaks; SS_LEFTNOWORDWRAP and SS_SIMPLE keep
// each line whole (cut at the edge). "&" marks an access key unless
// SS_NOPREFIX. The background is the brush the parent answers to
// WM_CTLCOLOR (CTLCOLOR_STATIC), or the parent's own background.
//
// SS_ICON shows an icon: the one STM_SETICON gives, or the program's icon
// named by the window text ("#7" or a name); the control takes the icon's
// size. SS_BLACKRECT, SS_GRAYRECT and SS_WHITERECT fill the control with
// the window frame, desktop or window colour; the _FRAME kinds draw only a
// one-pixel border in it.
//
// A static never takes the mouse (WM_NCHITTEST answers HTTRANSPARENT) and
// holds its font, its icon and whether it loaded that icon itself in the
// private slot of its window record; an icon it loaded goes with it. State changes
// only invalidate; WM_PAINT draws.

#include "platform/types.h"

namespace platform::controls {

void RegisterStaticClass();
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class StaticControl {
public:
    static constexpr int ExtraBytes = 0;

    explicit StaticControl(HWND hwnd) : m_hwnd(hwnd) {}

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    LONG Kind() const; // the style's low bits, SS_LEFT to SS_LEFTNOWORDWRAP
    bool IsText() const;
    HFONT Font() const;
    HICON Icon() const;

    LRESULT OnCreate(const CREATESTRUCT* create);
    void OnSetText();
    void OnSetFont(HFONT font, bool redraw);
    // Shows an icon; `owned` when the control loaded it and must free it.
    // Answers the icon shown before, which the caller now holds.
    HICON SetIcon(HICON icon, bool owned);
    void LoadIconFromText();
    void OnNcDestroy();
    void FitToIcon();

    void OnPaint();
    void Paint(HDC dc);
    void PaintText(HDC dc, const RECT& client, HBRUSH background);
    void PaintIcon(HDC dc, const RECT& client, HBRUSH background);
    void PaintRectangle(HDC dc, const RECT& client, LONG kind);

    HWND m_hwnd;
};

} // namespace platform::controls
