#pragma once
// The system "ListBox" window class. Each list window owns one ListBox: the
// model of its items and selection, plus what the view needs (font, row
// height, tab stops, the redraw switch, focus and mouse tracking). The object
// lives on the heap, reached through the private slot of the window's record,
// from WM_CREATE to WM_NCDESTROY (controls/control_lifetime.h).
//
// State changes never paint: they record the rows they touched in the model,
// and Flush() turns those into invalidated rectangles while redrawing is on.
// Notifications go to the parent as WM_COMMAND and may re-enter the list or
// destroy it, so a handler does nothing after notifying but return, and the
// object is freed only when the outermost message for it has returned.
//
// Files: listbox.cpp (class registration, the window procedure's switch,
// creation, view geometry, scroll bar, invalidation, notifications),
// listbox_messages.cpp (the LB_ messages), listbox_input.cpp (keyboard and
// mouse), listbox_paint.cpp (erasing and painting).

#include "controls/listbox_model.h"
#include "controls/control_lifetime.h"
#include "platform/types.h"

#include <string>
#include <vector>

namespace platform::controls {

void RegisterListBoxClass();
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class ListBox : public ControlLifetime<ListBox> {
public:
    // The class reserves no extra bytes: its state lives in the window
    // record's private slot, out of reach of SetWindowLong.
    static constexpr int ExtraBytes = 0;

    static bool Create(HWND hwnd, const CREATESTRUCT* cs);

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    ListBox(HWND hwnd, LONG style);

    // --- Window life and view (listbox.cpp) --------------------------------
    void OnNcDestroy();
    void OnSize();
    void OnSetFont(HFONT font, bool redraw);
    void OnSetRedraw(bool on);
    void OnVScroll(WPARAM code, int position);
    void OnMouseWheel(int notches);
    void OnSetFocus();
    void OnKillFocus();
    void OnEnable();
    void OnCancelMode();

    HFONT DrawingFont() const;
    void MeasureFont();
    int ClientHeight() const;
    void UpdatePageRows();
    RECT RowRect(int index) const;
    int ItemAtY(int y) const; // -1 above the list or below the last item
    void InvalidateWholeView();
    void InvalidateCaretRow();
    // Invalidates what the model reports as touched (while redraw is on) and
    // brings the scroll bar in step; every handler ends with it.
    void Flush();
    void SyncScrollBar();
    // Sends a notification to the parent (only with LBS_NOTIFY); answers
    // whether the list still exists afterwards.
    bool Notify(int code);

    // --- LB_ messages (listbox_messages.cpp) -------------------------------
    LRESULT AddString(const char* text);
    LRESULT InsertString(WPARAM index, const char* text);
    LRESULT AnswerInsertion(InsertResult result);
    LRESULT DeleteString(WPARAM index);
    LRESULT ResetContent();
    LRESULT SetSel(bool selected, int index);
    LRESULT SetCurSel(int index);
    LRESULT GetSel(int index) const;
    LRESULT GetCurSel() const;
    LRESULT GetText(int index, char* buffer) const;
    LRESULT GetTextLen(int index) const;
    LRESULT SetTopIndex(int index);
    LRESULT FindString(int after, const char* text, FindMode mode) const;
    LRESULT SelectString(int after, const char* text);
    LRESULT GetSelCount() const;
    LRESULT GetSelItems(int maximum, WORD* buffer) const;
    LRESULT GetItemData(int index) const;
    LRESULT SetItemData(int index, DWORD data);
    LRESULT SetTabStops(int count, const int16_t* stops);
    LRESULT GetItemRect(int index, RECT* rect) const;
    LRESULT SetCaretIndex(int index);
    LRESULT SelItemRange(bool selected, int first, int last);
    LRESULT SetItemHeight(int height);

    // --- Keyboard and mouse (listbox_input.cpp) ----------------------------
    void OnKeyDown(UINT virtualKey);
    void OnChar(BYTE character);
    void OnButtonDown(int x, int y, WPARAM keys, bool doubleClick);
    void OnMouseMove(int x, int y);
    void OnButtonUp();
    void OnTimer(UINT id);

    int NavigationTarget(UINT virtualKey) const; // -1 for keys that do not navigate
    void MoveCaretTo(int index, bool shift, bool ctrl);
    void SelectWithSpace(bool shift, bool ctrl);
    void SearchTypedText(const std::string& text);
    void TrackTo(int index);
    void TrackPointer(int y);
    void StopTracking();

    // --- Painting (listbox_paint.cpp) ---------------------------------------
    void OnPaint();
    void OnEraseBackground(HDC dc);
    HBRUSH PrepareColours(HDC dc);
    void PaintRows(HDC dc, const RECT& area);
    void PaintItem(HDC dc, int index, const RECT& row, HBRUSH background, COLORREF textColour);

    HWND m_hwnd;
    LONG m_style;
    ListBoxModel m_model;
    HFONT m_font = 0; // 0: the system font
    int m_itemHeight = 16;
    int m_aveCharWidth = 8;
    std::vector<int16_t> m_tabStops; // dialog units; empty: every 32 units
    bool m_redraw = true;
    bool m_hasFocus = false;

    // The scroll bar as last set, so that unchanged state is not sent again.
    bool m_scrollBarKnown = false;
    bool m_scrollBarShown = false;
    int m_scrollBarMax = 0;
    int m_scrollBarPos = 0;

    // Mouse selection while the left button is held (the list has capture).
    bool m_tracking = false;
    bool m_trackingKeepsOthers = false;
    bool m_autoScrollTimer = false;
    int m_lastPointerY = 0;

    // A UTF-8 character typed byte by byte, gathered until it is whole.
    std::string m_typedBytes;
    size_t m_typedExpected = 0;
};

// Answers an armed test failure once (see platform/listbox_testing.h).
bool ConsumeInsertionFailure();

} // namespace platform::controls
