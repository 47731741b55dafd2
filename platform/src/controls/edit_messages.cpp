// WM_SETTEXT, WM_GETTEXT and the EM_ messages, and the clipboard commands.
// Positions and lengths count bytes. Rows are the rows the box shows, so a
// wrapped paragraph answers as several lines, as it always has.

#include "controls/edit.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

WORD SixteenBits(size_t value) { return WORD(std::min<size_t>(value, 0xFFFF)); }

} // namespace

// --- Text --------------------------------------------------------------------------

LRESULT Edit::OnSetText(const char* text)
{
    std::string_view bytes = text ? text : "";
    if (m_doc.View().Equals(bytes))
        return TRUE;
    m_pendingBytes.clear();
    m_doc.SetText(bytes);
    m_firstRow = 0;
    m_scrollX = 0;
    m_caretAtRowEnd = false;
    m_goalX = -1;
    Relayout();
    InvalidateAll();
    NotifyChange();
    return TRUE;
}

LRESULT Edit::OnGetText(size_t size, char* buffer) const
{
    if (!buffer || size == 0)
        return 0;
    size_t length = std::min(size - 1, m_doc.Length());
    m_doc.View().CopyTo(0, length, buffer);
    buffer[length] = '\0';
    return LRESULT(length);
}

// A multi-line box wants every key, Enter included unless it lacks
// ES_WANTRETURN: then Enter may press the dialog's default button.
LRESULT Edit::OnGetDlgCode(const MSG* message) const
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiLine())
        return code;
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN && !(m_style & ES_WANTRETURN))
        return code;
    return code | DLGC_WANTALLKEYS;
}

LRESULT Edit::OnReplaceSel(const char* text)
{
    InsertText(text ? text : "", EditKind::Other, Source::Program);
    return 0;
}

LRESULT Edit::OnLimitText(WORD limit)
{
    m_limit = limit ? limit : NoLimit;
    return 0;
}

LRESULT Edit::OnSetReadOnly(bool readOnly)
{
    m_style = readOnly ? (m_style | ES_READONLY) : (m_style & ~ES_READONLY);
    SetWindowLong(m_hwnd, GWL_STYLE, m_style);
    return TRUE;
}

LRESULT Edit::OnSetPasswordChar(BYTE character)
{
    m_passwordChar = char(character);
    m_style = character ? (m_style | ES_PASSWORD) : (m_style & ~ES_PASSWORD);
    SetWindowLong(m_hwnd, GWL_STYLE, m_style);
    Relayout();
    InvalidateAll();
    return 0;
}

LRESULT Edit::OnUndo()
{
    if (IsReadOnly() || !m_doc.CanUndo())
        return FALSE;
    if (SelectionShown())
        InvalidateRange(m_doc.SelectionStart(), m_doc.SelectionEnd());
    edit::TextChange change;
    m_doc.Undo(&change);
    FollowChange(change);
    if (!change.textKept)
        NotifyChange();
    return TRUE;
}

// --- Selection ------------------------------------------------------------------------

LRESULT Edit::OnGetSel() const
{
    return LRESULT(MakeLong(SixteenBits(m_doc.SelectionStart()), SixteenBits(m_doc.SelectionEnd())));
}

// The 16-bit form: an end of -1 runs to the end of the text, a start of -1
// takes the selection away (the caret stays), and the ends are put in order.
LRESULT Edit::OnSetSel(WORD start, WORD end)
{
    m_goalX = -1;
    if (start == 0xFFFF) {
        MoveCaret(m_doc.Caret(), false, m_caretAtRowEnd);
        return TRUE;
    }
    size_t from = start;
    size_t to = end == 0xFFFF ? m_doc.Length() : end;
    if (to < from)
        std::swap(from, to);
    SetSelection(from, to);
    return TRUE;
}

// --- Lines ------------------------------------------------------------------------------

LRESULT Edit::OnLineIndex(int line) const
{
    if (line < 0)
        line = CaretRow();
    if (line >= m_layout.RowCount())
        return -1;
    return LRESULT(m_layout.RowAt(line).start);
}

// The length of the row holding `pos`; for -1, what is not selected of the
// rows the selection touches (the caret's row when nothing is selected).
LRESULT Edit::OnLineLength(int pos) const
{
    if (pos >= 0) {
        const edit::Row row = m_layout.RowAt(m_layout.RowOf(size_t(pos)));
        return LRESULT(row.end - row.start);
    }
    size_t start = m_doc.SelectionStart();
    size_t end = m_doc.SelectionEnd();
    const edit::Row first = m_layout.RowAt(m_doc.HasSelection() ? m_layout.RowOf(start) : CaretRow());
    const edit::Row last = m_layout.RowAt(m_doc.HasSelection() ? m_layout.RowOf(end, true) : CaretRow());
    size_t before = start > first.start ? start - first.start : 0;
    size_t after = last.end > end ? last.end - end : 0;
    return LRESULT(before + after);
}

LRESULT Edit::OnLineFromChar(int pos) const
{
    if (pos < 0)
        return m_doc.HasSelection() ? m_layout.RowOf(m_doc.SelectionStart()) : CaretRow();
    return m_layout.RowOf(size_t(pos));
}

// The buffer's first word holds its size; the row's bytes are copied over it,
// without a terminating NUL.
LRESULT Edit::OnGetLine(int line, char* buffer) const
{
    if (!buffer)
        return 0;
    if (!IsMultiLine())
        line = 0;
    if (line < 0 || line >= m_layout.RowCount())
        return 0;
    WORD size = 0;
    std::memcpy(&size, buffer, sizeof size);
    const edit::Row row = m_layout.RowAt(line);
    size_t count = std::min(size_t(size), row.end - row.start);
    m_doc.View().CopyTo(row.start, count, buffer);
    return LRESULT(count);
}

// --- Scrolling ------------------------------------------------------------------------------

LRESULT Edit::OnScroll(WPARAM code)
{
    if (!IsMultiLine())
        return FALSE;
    int rows = 0;
    switch (code) {
    case SB_LINEUP: rows = -1; break;
    case SB_LINEDOWN: rows = 1; break;
    case SB_PAGEUP: rows = -VisibleRows(); break;
    case SB_PAGEDOWN: rows = VisibleRows(); break;
    default: return FALSE;
    }
    int before = m_firstRow;
    ScrollTo(std::clamp(m_firstRow + rows, 0, MaxFirstRow()), m_scrollX);
    UpdateCaret();
    return LRESULT(MakeLong(WORD(int16_t(m_firstRow - before)), TRUE));
}

// The box's own scroll bar; a single line has none to answer.
void Edit::OnVScroll(WPARAM code, int position)
{
    if (!IsMultiLine())
        return;
    switch (code) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(std::clamp(position, 0, MaxFirstRow()), m_scrollX); break;
    case SB_TOP: ScrollTo(0, m_scrollX); break;
    case SB_BOTTOM: ScrollTo(MaxFirstRow(), m_scrollX); break;
    default: OnScroll(code); return;
    }
    UpdateCaret();
}

// The wheel takes the way of the scroll bar's arrows (a subclass sees it as
// WM_VSCROLL); a single line does not scroll by it, its parent may.
void Edit::OnMouseWheel(int notches)
{
    if (!IsMultiLine()) {
        if (HWND parent = GetParent(m_hwnd))
            SendMessage(parent, WM_MOUSEWHEEL, WPARAM(int16_t(notches)), 0);
        return;
    }
    const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int line = 0; line < std::abs(notches) * WheelScrollLines; ++line)
        SendMessage(m_hwnd, WM_VSCROLL, code, 0);
}

LRESULT Edit::OnLineScroll(int rows, int columns)
{
    if (!IsMultiLine())
        return FALSE;
    int scrollX = m_layout.Mode() == edit::LineMode::Wrapped ? 0 : m_scrollX + columns * m_aveCharWidth;
    ScrollTo(std::clamp(m_firstRow + rows, 0, MaxFirstRow()), scrollX);
    UpdateCaret();
    return TRUE;
}

// --- The clipboard ----------------------------------------------------------------------------

// The selected bytes go on the clipboard as CF_TEXT, an empty selection as
// empty text. A password box never gives its text away.
bool Edit::Copy()
{
    if (m_passwordChar)
        return false;
    const std::string selected = m_doc.SelectedText();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(selected.size() + 1));
    if (!block)
        return false;
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, selected.data(), selected.size());
    bytes[selected.size()] = '\0';
    GlobalUnlock(block);
    if (!OpenClipboard(m_hwnd)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    bool taken = SetClipboardData(CF_TEXT, block) != 0;
    CloseClipboard();
    if (!taken)
        GlobalFree(block);
    return taken;
}

// The selection is deleted only once it is safely on the clipboard.
bool Edit::Cut()
{
    if (IsReadOnly() || m_passwordChar || !Copy())
        return false;
    if (!m_doc.HasSelection())
        return true;
    return ApplyEdit(m_doc.SelectionStart(), m_doc.SelectionEnd(), "", EditKind::Other);
}

bool Edit::Paste()
{
    if (IsReadOnly() || !OpenClipboard(m_hwnd))
        return false;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
            text.assign(bytes, strnlen(bytes, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    if (text.empty())
        return false;
    return InsertText(text, EditKind::Other, Source::User);
}

bool Edit::Clear()
{
    if (IsReadOnly())
        return false;
    if (!m_doc.HasSelection())
        return true;
    return ApplyEdit(m_doc.SelectionStart(), m_doc.SelectionEnd(), "", EditKind::Other);
}

} // namespace platform::controls
