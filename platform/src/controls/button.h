#pragma once
// The system "Button" class: push buttons (BS_PUSHBUTTON, and
// BS_DEFPUSHBUTTON with the heavier outline of the button Enter presses),
// check boxes (BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE),
// option buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON) and group boxes.
//
// A button clicks when the left button goes down and comes up over it, or
// when Space goes down and comes up while it has the focus; then the auto
// kinds change their check and the parent gets WM_COMMAND with the id in
// wParam and MakeLParam(button, BN_CLICKED) in lParam. The parent may do
// anything there, destroying the button included, so nothing runs after
// the notification.
//
// Everything a button knows lives in the window itself: the type in its
// style (BM_SETSTYLE changes it; a dialog moves the default that way), the
// check, highlight and focus states and the font in the private slot of its
// window record (window_object.h). A superclass may use every extra byte it
// asks for.
// State changes only invalidate; WM_PAINT draws.

#include "platform/types.h"

namespace platform::controls {

void RegisterButtonClass();
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class Button {
public:
    static constexpr int ExtraBytes = 0;

    // BM_GETSTATE's bits, and the button's own below them in the same word.
    static constexpr WORD CheckMask = 0x0003;
    static constexpr WORD Highlighted = 0x0004;
    static constexpr WORD Focused = 0x0008;
    static constexpr WORD MouseHeld = 0x0010; // the left button went down on it (it has capture)
    static constexpr WORD SpaceHeld = 0x0020;
    static constexpr WORD PublicState = CheckMask | Highlighted | Focused;

    explicit Button(HWND hwnd) : m_hwnd(hwnd) {}

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    enum class Kind { Push, CheckBox, Radio, GroupBox };

    LONG Type() const;
    Kind KindOf() const;
    bool IsAuto() const;
    WORD State() const;
    // Sets and clears state bits; invalidates when what is shown changes.
    void ChangeState(WORD set, WORD clear);
    HFONT Font() const;

    // --- Messages ----------------------------------------------------------
    LRESULT OnCreate();
    void OnSetFont(HFONT font, bool redraw);
    void OnSetText(const char* text);
    void OnSetFocus();
    void OnKillFocus();
    void OnCancelMode();
    LRESULT SetCheck(WPARAM check);
    void SetHighlight(bool on);
    void SetStyle(LONG type, bool redraw);
    LRESULT DialogCode() const;

    // --- Input -------------------------------------------------------------
    void OnButtonDown();
    void OnMouseMove(POINT client);
    void OnButtonUp(POINT client);
    void OnKeyDown(UINT virtualKey, LPARAM lParam);
    void OnKeyUp(UINT virtualKey);
    bool Inside(POINT client) const;
    // The auto kinds change their check, then the parent hears of it.
    void Click();
    void UncheckOtherAutoRadios();

    // --- Painting ----------------------------------------------------------
    void OnPaint();
    void Paint(HDC dc);
    void PaintPush(HDC dc, const RECT& client, unsigned painterState);
    void PaintCheckOrRadio(HDC dc, const RECT& client, HBRUSH background);
    void PaintGroupBox(HDC dc, const RECT& client, HBRUSH background);

    HWND m_hwnd;
};

} // namespace platform::controls
