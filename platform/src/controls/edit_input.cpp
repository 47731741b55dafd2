// Keyboard and mouse. Keys that move act on WM_KEYDOWN, each with Shift
// extending the selection from its anchor; Delete, Shift+Delete (cut),
// Ctrl+Insert (copy) and Shift+Insert (paste) act there too. Typed text acts
// on WM_CHAR, a byte at a time: UTF-8 sequences are gathered until whole, and
// Ctrl+X, Ctrl+C and Ctrl+V act on their characters, so a parent that drops
// the character stops them. A read-only box moves and copies, nothing else.
//
// The mouse: a click puts the caret nearest the pointer and takes the focus,
// dragging selects (with the capture, scrolling while the pointer is outside
// the text), Shift+click extends the selection and a double click selects a
// word.

#include "controls/edit.h"

#include "platform/user.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr UINT AutoScrollTimerId = 0x4544;
constexpr UINT AutoScrollIntervalMs = 60;

bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// The bytes a UTF-8 sequence with this lead byte has; 0 for a byte that
// starts none (it is a character of its own).
size_t SequenceLengthOf(BYTE lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

// --- Keys ----------------------------------------------------------------------------

void Edit::OnKeyDown(UINT virtualKey)
{
    if (!FlushPendingBytes())
        return;
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    const edit::SplitText text = m_doc.View();
    const size_t caret = m_doc.Caret();
    const edit::Row row = m_layout.RowAt(CaretRow());

    if (IsMultiLine()) {
        switch (virtualKey) {
        case VK_UP: MoveVertically(-1, shift); return;
        case VK_DOWN: MoveVertically(1, shift); return;
        case VK_PRIOR: MoveVertically(-VisibleRows(), shift); return;
        case VK_NEXT: MoveVertically(VisibleRows(), shift); return;
        default: break;
        }
    } else if (virtualKey == VK_UP || virtualKey == VK_DOWN) {
        // A single line has no rows to go to: Up and Down act as Left and Right.
        virtualKey = virtualKey == VK_UP ? VK_LEFT : VK_RIGHT;
    }

    m_goalX = -1;
    switch (virtualKey) {
    case VK_LEFT:
        if (m_doc.HasSelection() && !shift && !ctrl)
            MoveCaret(m_doc.SelectionStart(), false);
        else
            MoveCaret(ctrl ? edit::PrevWordStart(text, caret) : edit::PrevUnit(text, caret), shift);
        return;
    case VK_RIGHT:
        if (m_doc.HasSelection() && !shift && !ctrl)
            MoveCaret(m_doc.SelectionEnd(), false);
        else
            MoveCaret(ctrl ? edit::NextWordStart(text, caret) : edit::NextUnit(text, caret), shift);
        return;
    case VK_HOME:
        MoveCaret(ctrl ? 0 : row.start, shift);
        return;
    case VK_END:
        if (ctrl)
            MoveCaret(text.size(), shift);
        else
            MoveCaret(row.end, shift, row.soft);
        return;
    case VK_DELETE:
        if (shift)
            Cut();
        else
            DeleteForward();
        return;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        return;
    default:
        return;
    }
}

// Up, Down, Page Up and Page Down keep aiming at the same pixel column, so
// the caret comes back to it after passing shorter rows. A page also scrolls
// the view by as much.
void Edit::MoveVertically(int rows, bool extend)
{
    const int from = CaretRow();
    const int to = std::clamp(from + rows, 0, m_layout.RowCount() - 1);
    if (to == from)
        return;
    auto measure = Measure();
    if (m_goalX < 0)
        m_goalX = AlignOffset(from, measure) + m_layout.XOf(m_doc.View(), from, m_doc.Caret(), measure);
    const int goal = m_goalX;
    if (rows > 1 || rows < -1)
        ScrollTo(std::clamp(m_firstRow + (to - from), 0, MaxFirstRow()), m_scrollX);
    edit::EditLayout::Hit hit = m_layout.PositionAtX(m_doc.View(), to, goal - AlignOffset(to, measure), measure);
    MoveCaret(hit.pos, extend, hit.atRowEnd);
    m_goalX = goal;
}

bool Edit::Backspace()
{
    if (IsReadOnly())
        return true;
    if (m_doc.HasSelection())
        return ApplyEdit(m_doc.SelectionStart(), m_doc.SelectionEnd(), "", EditKind::Backspace);
    size_t caret = m_doc.Caret();
    if (caret == 0)
        return true;
    return ApplyEdit(edit::PrevUnit(m_doc.View(), caret), caret, "", EditKind::Backspace);
}

bool Edit::DeleteForward()
{
    if (IsReadOnly())
        return true;
    if (m_doc.HasSelection())
        return ApplyEdit(m_doc.SelectionStart(), m_doc.SelectionEnd(), "", EditKind::ForwardDelete);
    size_t caret = m_doc.Caret();
    if (caret >= m_doc.Length())
        return true;
    return ApplyEdit(caret, edit::NextUnit(m_doc.View(), caret), "", EditKind::ForwardDelete);
}

// --- Characters ---------------------------------------------------------------------------

void Edit::OnChar(BYTE character)
{
    if (character >= 0x80) {
        OnTypedByte(character);
        return;
    }
    if (!FlushPendingBytes())
        return;
    switch (character) {
    case 8: Backspace(); return;
    case 13:
        if (IsMultiLine())
            InsertText("\r\n", EditKind::Typing, Source::User);
        return;
    case 9:
        if (IsMultiLine())
            InsertText("\t", EditKind::Typing, Source::User);
        return;
    case 24: Cut(); return;
    case 3: Copy(); return;
    case 22: Paste(); return;
    default: break;
    }
    if (character < 0x20 || character == 0x7F)
        return;
    char typed = char(character);
    InsertText(std::string_view(&typed, 1), EditKind::Typing, Source::User);
}

void Edit::OnTypedByte(BYTE byte)
{
    if (!m_pendingBytes.empty()) {
        if ((byte & 0xC0) == 0x80) {
            m_pendingBytes.push_back(char(byte));
            if (m_pendingBytes.size() == m_pendingExpected)
                FlushPendingBytes();
            return;
        }
        if (!FlushPendingBytes())
            return;
    }
    m_pendingExpected = SequenceLengthOf(byte);
    m_pendingBytes.push_back(char(byte));
    if (m_pendingExpected == 0)
        FlushPendingBytes();
}

// Puts in what was gathered: a whole character, or the bytes of one that
// never came whole (each then shows as a character of its own).
bool Edit::FlushPendingBytes()
{
    if (m_pendingBytes.empty())
        return true;
    std::string bytes = std::move(m_pendingBytes);
    m_pendingBytes.clear();
    m_pendingExpected = 0;
    return InsertText(bytes, EditKind::Typing, Source::User);
}

// --- The mouse ---------------------------------------------------------------------------------

void Edit::OnButtonDown(int x, int y, WPARAM keys, bool doubleClick)
{
    if (!FlushPendingBytes())
        return;
    if (GetFocus() != m_hwnd) {
        const uint64_t textBefore = m_doc.TextRevision();
        const uint64_t selectionBefore = m_doc.SelectionRevision();
        SetFocus(m_hwnd);
        if (Destroyed() || GetFocus() != m_hwnd)
            return;
        // The parent may set the text or the selection as the box gets the
        // focus (select everything, say): the click then leaves them be.
        if (m_doc.TextRevision() != textBefore || m_doc.SelectionRevision() != selectionBefore)
            return;
    }
    m_goalX = -1;
    edit::EditLayout::Hit hit = PositionAtPoint(x, y);
    if (doubleClick) {
        edit::ByteRange word = edit::WordAt(m_doc.View(), hit.pos);
        SetSelection(word.start, word.end);
        return;
    }
    MoveCaret(hit.pos, (keys & MK_SHIFT) != 0, hit.atRowEnd);
    m_dragging = true;
    m_lastPointer = POINT{x, y};
    SetCapture(m_hwnd);
}

void Edit::OnMouseMove(int x, int y)
{
    m_lastPointer = POINT{x, y};
    DragTo(x, y);
    RECT format = FormatRect();
    bool outside = (IsMultiLine() && (y < format.top || y >= format.bottom)) ||
                   (m_layout.Mode() != edit::LineMode::Wrapped && (x < format.left || x >= format.right));
    if (outside && !m_autoScrollTimer) {
        m_autoScrollTimer = SetTimer(m_hwnd, AutoScrollTimerId, AutoScrollIntervalMs, nullptr) != 0;
    } else if (!outside && m_autoScrollTimer) {
        KillTimer(m_hwnd, AutoScrollTimerId);
        m_autoScrollTimer = false;
    }
}

// While the pointer stays outside, the selection keeps growing that way.
void Edit::OnTimer(UINT id)
{
    if (id == AutoScrollTimerId && m_dragging)
        DragTo(m_lastPointer.x, m_lastPointer.y);
}

void Edit::DragTo(int x, int y)
{
    edit::EditLayout::Hit hit = PositionAtPoint(x, y);
    MoveCaret(hit.pos, true, hit.atRowEnd);
}

void Edit::OnButtonUp()
{
    StopDragging();
}

void Edit::StopDragging()
{
    if (m_autoScrollTimer) {
        KillTimer(m_hwnd, AutoScrollTimerId);
        m_autoScrollTimer = false;
    }
    if (!m_dragging)
        return;
    m_dragging = false;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

} // namespace platform::controls
