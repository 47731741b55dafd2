#pragma once
// The system "Edit" window class: a single- or multi-line editing box. Each
// edit window owns one Edit, reached through the private slot of the window's
// record from WM_CREATE to WM_NCDESTROY (controls/control_lifetime.h). It joins
// the text model (EditDocument), its rows (EditLayout) and the glyph widths
// of its font (GlyphWidthCache) with the window: messages, painting, the
// caret, the keyboard and the mouse.
//
// Every change of the text takes one road (ApplyEdit, ReplaceAllText): the
// document changes, the layout follows, the rows that changed are
// invalidated, the view scrolls to the caret and the caret moves - and only
// then are EN_UPDATE and EN_CHANGE sent. The parent may change the text again
// inside them, even destroy the box: an edit never does anything after its
// notifications, so the newer text, caret and selection are what stay, and
// the object is freed only when the outermost message for it has returned.
//
// Files: edit.cpp (class registration, the window procedure's switch,
// creation, notifications, the road every change takes), edit_messages.cpp
// (WM_SETTEXT and the EM_ messages, the clipboard), edit_view.cpp (geometry,
// scrolling, the caret, invalidation, painting), edit_input.cpp (keyboard and
// mouse). The model below them: edit_document.h (bytes, selection, undo) over
// edit_gap_buffer.h and edit_split_text.h, edit_layout.h (rows) over
// edit_row_store.h, edit_units.h (characters and words).

#include "controls/edit_document.h"
#include "controls/edit_glyphs.h"
#include "controls/edit_layout.h"
#include "controls/control_lifetime.h"
#include "platform/messages.h"
#include "platform/types.h"

#include <string>
#include <string_view>

namespace platform::controls {

void RegisterEditClass();
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class Edit : public ControlLifetime<Edit> {
public:
    // The class reserves no extra bytes: its state lives in the window
    // record's private slot, out of reach of SetWindowLong.
    static constexpr int ExtraBytes = 0;
    // The most text the user can enter until EM_LIMITTEXT sets a limit (and
    // again after EM_LIMITTEXT 0): in practice none, so a long note can grow.
    // EM_GETSEL, whose two positions have 16 bits each, tells positions past
    // 65535 as 65535; the other messages answer them in full.
    static constexpr size_t NoLimit = 0x7FFFFFFE;

    static bool Create(HWND hwnd, const CREATESTRUCT* cs);

    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    using EditKind = edit::EditKind;
    enum class Source { User, Program };

    Edit(HWND hwnd, LONG style);

    // --- Life and the road of every change (edit.cpp) -----------------------
    void OnNcDestroy();
    bool IsMultiLine() const;
    bool IsReadOnly() const;
    // Sends a notification to the parent; answers whether the box still exists.
    bool Notify(int code);
    bool NotifyChange() { return Notify(EN_UPDATE) && Notify(EN_CHANGE); }
    // Replaces start..end by `bytes` and notifies; answers whether the box
    // still exists afterwards.
    bool ApplyEdit(size_t start, size_t end, std::string_view bytes, EditKind kind);
    // The layout, the view and the caret follow a change of the document.
    void FollowChange(const edit::TextChange& change);
    // Replaces the selection by text from the user or a message: the limit,
    // the case styles and the single line's end apply; a read-only box takes
    // nothing from the user.
    bool InsertText(std::string_view bytes, EditKind kind, Source source);
    // Moves the selection (no text change) and invalidates what it uncovers.
    void SetSelection(size_t anchor, size_t caret, bool atRowEnd = false);
    void MoveCaret(size_t caret, bool extend, bool atRowEnd = false);

    // --- Messages and the clipboard (edit_messages.cpp) ---------------------
    LRESULT OnSetText(const char* text);
    LRESULT OnGetText(size_t size, char* buffer) const;
    LRESULT OnGetDlgCode(const MSG* message) const;
    LRESULT OnGetSel() const;
    LRESULT OnSetSel(WORD start, WORD end);
    LRESULT OnReplaceSel(const char* text);
    LRESULT OnLineIndex(int line) const;
    LRESULT OnLineLength(int pos) const;
    LRESULT OnLineFromChar(int pos) const;
    LRESULT OnGetLine(int line, char* buffer) const;
    LRESULT OnLimitText(WORD limit);
    LRESULT OnSetReadOnly(bool readOnly);
    LRESULT OnSetPasswordChar(BYTE character);
    LRESULT OnUndo();
    LRESULT OnScroll(WPARAM code);
    void OnVScroll(WPARAM code, int position);
    void OnMouseWheel(int notches);
    LRESULT OnLineScroll(int rows, int columns);
    bool Copy();
    bool Cut();
    bool Paste();
    bool Clear();

    // --- View: geometry, scrolling, the caret, painting (edit_view.cpp) -----
    EditMeasure Measure();
    void MeasureFont();
    void OnSetFont(HFONT font, bool redraw);
    void OnSize();
    void OnSetFocus();
    void OnKillFocus();
    void OnEnable();
    void OnNcPaint(WPARAM wParam, LPARAM lParam);
    void OnPaint();

    HFONT DrawingFont() const;
    HBRUSH PrepareColours(HDC dc);
    RECT FormatRect() const;
    int VisibleRows() const;
    int MaxFirstRow() const;
    void Relayout();
    int AlignOffset(int row, edit::TextMeasure& measure) const;
    POINT PointOf(size_t pos, bool atRowEnd);
    edit::EditLayout::Hit PositionAtPoint(int x, int y);
    int CaretRow() const { return m_layout.RowOf(m_doc.Caret(), m_caretAtRowEnd); }
    // Scrolls so the caret shows (invalidating the box when it scrolls).
    void ScrollToCaret();
    void ScrollTo(int firstRow, int scrollX);
    void SyncScrollBar();
    void UpdateCaret();
    bool SelectionShown() const;
    void InvalidateRows(int first, int last);
    void InvalidateRange(size_t start, size_t end);
    void InvalidateAll();
    void PaintRow(HDC dc, int row, COLORREF textColour, bool selectionShown, edit::TextMeasure& measure);

    // --- Keyboard and mouse (edit_input.cpp) ---------------------------------
    void OnKeyDown(UINT virtualKey);
    void OnChar(BYTE character);
    void OnTypedByte(BYTE byte);
    bool FlushPendingBytes();
    bool Backspace();
    bool DeleteForward();
    void MoveVertically(int rows, bool extend);
    void OnButtonDown(int x, int y, WPARAM keys, bool doubleClick);
    void OnMouseMove(int x, int y);
    void OnButtonUp();
    void OnTimer(UINT id);
    void DragTo(int x, int y);
    void StopDragging();

    HWND m_hwnd;
    LONG m_style;
    edit::EditDocument m_doc;
    edit::EditLayout m_layout;
    GlyphWidthCache m_widths;
    HFONT m_font = 0; // 0: the system font
    int m_lineHeight = 16;
    int m_aveCharWidth = 8;
    size_t m_limit = NoLimit;
    char m_passwordChar = 0;

    // The view: the first row shown, and how far the rows are scrolled left.
    int m_firstRow = 0;
    int m_scrollX = 0;
    // What the vertical scroll bar was last set to (its range ends at the
    // highest first row), so that it is set only when that changes.
    bool m_scrollBarKnown = false;
    int m_scrollBarMax = 0;
    int m_scrollBarPos = 0;
    // The caret sits at the end of a wrapped row rather than at the start of
    // the next one (the same byte position).
    bool m_caretAtRowEnd = false;
    // Where Up and Down aim, in pixels from a row's start; -1 when not moving
    // vertically.
    int m_goalX = -1;
    bool m_focused = false;

    // Dragging a selection with the left button (the box has the capture).
    bool m_dragging = false;
    bool m_autoScrollTimer = false;
    POINT m_lastPointer;

    // A UTF-8 character typed byte by byte, gathered until it is whole.
    std::string m_pendingBytes;
    size_t m_pendingExpected = 0;
};

} // namespace platform::controls
