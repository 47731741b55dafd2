/*
 * Turns the messages of an edit window into calls on its text, rows and view, and keeps those
 * three in step. Text to insert is trimmed by InsertText and stored by ApplyEdit; FollowChange
 * then brings layout, scrolling and caret up to date before the parent is told. Selection moves go
 * through SetSelection, which repaints what changed. The bool answers of the changing methods mean
 * that the window still exists, so a caller that gets false must return without touching the box.
 */
#include "controls/edit.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>
#include <climits>

namespace platform::controls {

void RegisterEditClass()
{
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditWndProc;
    wc.cbWndExtra = Edit::ExtraBytes;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "Edit";
    RegisterClass(&wc);
}

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlLifetime<Edit>::WndProc(hwnd, msg, wParam, lParam);
}

bool Edit::Create(HWND hwnd, const CREATESTRUCT* cs)
{
    // The style as it stands now: a superclass may have changed it in WM_NCCREATE.
    Edit* edit = Attach(hwnd, std::unique_ptr<Edit>(new Edit(hwnd, GetWindowLong(hwnd, GWL_STYLE))));
    if (!edit)
        return false;
    // WndProc found no object for WM_CREATE and so took no hold. This one keeps the object through
    // the set-up below, should a call there end in the window's destruction.
    Hold hold(edit);
    edit->MeasureFont();
    // The window's name is its first text; setting it is no change to report.
    edit->m_doc.SetText(cs && cs->lpszName ? cs->lpszName : "");
    edit->Relayout();
    return true;
}

Edit::Edit(HWND hwnd, LONG style)
    : m_hwnd(hwnd), m_style(style), m_passwordChar((style & ES_PASSWORD) ? '*' : 0)
{
}

// One case per message: unpack, call the handler, answer.
LRESULT Edit::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto text = [lParam] { return reinterpret_cast<const char*>(lParam); };
    auto buffer = [lParam] { return reinterpret_cast<char*>(lParam); };
    // A position or line of the messages: 16 bits, 0xFFFF meaning -1.
    auto number = [wParam] { return wParam == 0xFFFF ? -1 : int(wParam); };
    switch (msg) {
    case WM_NCDESTROY:
        OnNcDestroy();
        // The object is already detached, but the hold in WndProc keeps it until Dispatch has
        // returned, so m_hwnd can still be read.
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_NCPAINT:
        OnNcPaint(wParam, lParam);
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_SETFONT:
        OnSetFont(HFONT(wParam), LoWord(uint64_t(lParam)) != 0);
        return 0;
    case WM_GETFONT:
        return m_font;
    case WM_SETTEXT:
        return OnSetText(text());
    case WM_GETTEXT:
        return OnGetText(wParam, buffer());
    case WM_GETTEXTLENGTH:
        return LRESULT(m_doc.Length());
    case WM_GETLONGTEXT: {
        const auto* request = reinterpret_cast<const LongTextBuffer*>(lParam);
        return request ? OnGetText(request->size, request->buffer) : 0;
    }
    case WM_GETDLGCODE:
        return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_ENABLE:
        OnEnable();
        return 0;
    case WM_CANCELMODE:
        StopDragging();
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the background itself
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        OnChar(BYTE(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam)), wParam,
                     msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            OnMouseMove(SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;

    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return OnUndo();

    case EM_GETSEL:
        return OnGetSel();
    case EM_SETSEL:
        return OnSetSel(LoWord(uint64_t(lParam)), HiWord(uint64_t(lParam)));
    case EM_GETSELRANGE:
        if (auto* range = reinterpret_cast<TextRange*>(lParam)) {
            range->start = m_doc.SelectionStart();
            range->end = m_doc.SelectionEnd();
            return TRUE;
        }
        return FALSE;
    case EM_SETSELRANGE:
        if (const auto* range = reinterpret_cast<const TextRange*>(lParam)) {
            // SetSelection doesn't forget the aim of Up and Down by itself.
            m_goalX = -1;
            // Clamped first, then put in order: in a text of 6 bytes a range of 9 to 4 becomes 6
            // to 4, then 4 to 6. The caret goes to the upper end.
            size_t from = std::min(range->start, m_doc.Length());
            size_t to = std::min(range->end, m_doc.Length());
            if (to < from)
                std::swap(from, to);
            SetSelection(from, to);
            return TRUE;
        }
        return FALSE;
    case EM_REPLACESEL:
        return OnReplaceSel(text());
    case EM_GETLINECOUNT:
        return m_layout.RowCount();
    case EM_LINEINDEX:
        return OnLineIndex(number());
    case EM_LINELENGTH:
        return OnLineLength(number());
    case EM_LINEFROMCHAR:
        return OnLineFromChar(number());
    case EM_GETFIRSTVISIBLELINE:
        // A single line answers its first visible character.
        return IsMultiLine() ? m_firstRow : LRESULT(PositionAtPoint(FormatRect().left, FormatRect().top).pos);
    case EM_GETLINE:
        return OnGetLine(int(wParam), buffer());
    case EM_LIMITTEXT:
        return OnLimitText(wParam);
    case EM_GETMODIFY:
        return m_doc.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_doc.SetModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return m_doc.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_doc.EmptyUndo();
        return 0;
    case EM_SETREADONLY:
        return OnSetReadOnly(wParam != 0);
    case EM_SETPASSWORDCHAR:
        return OnSetPasswordChar(BYTE(wParam));
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = FormatRect();
        return 0;
    case EM_SCROLL:
        return OnScroll(wParam);
    case WM_VSCROLL:
        OnVScroll(wParam, LoWord(uint64_t(lParam)));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(int16_t(wParam));
        return 0;
    case EM_LINESCROLL:
        return OnLineScroll(SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam)));
    default:
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

// --- Life -----------------------------------------------------------------------

void Edit::OnNcDestroy()
{
    StopDragging();
    Detach(m_hwnd);
}

bool Edit::IsMultiLine() const { return (m_style & ES_MULTILINE) != 0; }
bool Edit::IsReadOnly() const { return (m_style & ES_READONLY) != 0; }

// SendMessage returns after the parent has handled the notification, and the parent may have
// destroyed this window meanwhile. Reading Destroyed() afterwards relies on a hold further up the
// stack, so call this while a message holds the object. Without a parent nothing is sent, which
// doesn't count as a failure.
bool Edit::Notify(int code)
{
    HWND parent = GetParent(m_hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, WPARAM(GetWindowLong(m_hwnd, GWL_ID)), MakeLParam(m_hwnd, WORD(code)));
    return !Destroyed();
}

// --- The road of every change ------------------------------------------------------

void Edit::FollowChange(const edit::TextChange& change)
{
    auto measure = Measure();
    edit::LayoutDamage damage = m_layout.Update(m_doc.View(), change, measure);
    // When the rows below have shifted, the area runs to INT_MAX instead of the last changed row,
    // because rows with unchanged text now stand elsewhere.
    if (!damage.Empty())
        InvalidateRows(damage.firstRow, damage.rowsBelowMoved ? INT_MAX : damage.lastRow);
    m_goalX = -1;
    m_caretAtRowEnd = false;
    // Rows taken away at the end may leave the view below the text.
    ScrollTo(std::min(m_firstRow, MaxFirstRow()), m_scrollX);
    ScrollToCaret();
    UpdateCaret();
}

bool Edit::ApplyEdit(size_t start, size_t end, std::string_view bytes, EditKind kind)
{
    // This has to come before Replace, while the selection's positions still match the rows on the
    // screen. Replace collapses the selection, and its old ends would be lost.
    if (SelectionShown())
        InvalidateRange(m_doc.SelectionStart(), m_doc.SelectionEnd());
    edit::TextChange change = m_doc.Replace(start, end, bytes, kind);
    FollowChange(change);
    // The same text (the same bytes over a selection) is no change to report.
    return change.textKept ? !Destroyed() : NotifyChange();
}

// The order is: cut to one line, change case, fit to the limit, replace the selection. True means
// the box still exists, even when nothing went in, as for a user's text in a read-only box. Empty
// text that the limit didn't cut still deletes a selection.
bool Edit::InsertText(std::string_view bytes, EditKind kind, Source source)
{
    if (source == Source::User && IsReadOnly())
        return true;
    std::string text(bytes);
    if (!IsMultiLine())
        text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    // Only ASCII letters change, byte for byte, so UTF-8 sequences and the length stay as they
    // are. With both styles set, upper case wins.
    if (m_style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    else if (m_style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });

    // The selection is about to go, so its bytes count as room. With a limit of 10, a text of 8
    // and 3 selected, 5 bytes are kept and 5 may come in. If more is kept than the limit allows,
    // the room is 0 and the unsigned subtraction can't wrap round.
    const size_t selected = m_doc.SelectionEnd() - m_doc.SelectionStart();
    const size_t kept = m_doc.Length() - selected;
    const size_t room = m_limit > kept ? m_limit - kept : 0;
    const bool tooLong = text.size() > room;
    if (tooLong)
        text.resize(edit::FittingPrefix(text, room));
    // At the limit nothing is taken away for nothing put in.
    if (text.empty() && (tooLong || selected == 0))
        return tooLong ? Notify(EN_MAXTEXT) : true;
    if (!ApplyEdit(m_doc.SelectionStart(), m_doc.SelectionEnd(), text, kind))
        return false;
    // tooLong was worked out before the notifications, so EN_MAXTEXT tells of this insertion even
    // if the parent has changed the text since.
    return tooLong ? Notify(EN_MAXTEXT) : true;
}

void Edit::SetSelection(size_t anchor, size_t caret, bool atRowEnd)
{
    const size_t oldStart = m_doc.SelectionStart();
    const size_t oldEnd = m_doc.SelectionEnd();
    // Asked before the change too: a selection that collapses is no longer
    // shown, but its old stretch is still painted and must go.
    const bool wasShown = SelectionShown();
    // The document clamps the ends and moves them to unit boundaries, so the new ends are read
    // back from it and not taken from the arguments.
    m_doc.SetSelection(anchor, caret);
    m_caretAtRowEnd = atRowEnd;
    const size_t newStart = m_doc.SelectionStart();
    const size_t newEnd = m_doc.SelectionEnd();
    if ((wasShown || SelectionShown()) && (oldStart != oldEnd || newStart != newEnd)) {
        // Only the stretches between the old and the new ends change colour.
        if (oldStart == oldEnd) {
            InvalidateRange(newStart, newEnd);
        } else if (newStart == newEnd) {
            InvalidateRange(oldStart, oldEnd);
        } else {
            // Going from 2..8 to 2..5 repaints 5..8 alone. Selections that don't meet are covered
            // too: from 2..4 to 6..9 the stretches are 2..6 and 4..9.
            if (oldStart != newStart)
                InvalidateRange(std::min(oldStart, newStart), std::max(oldStart, newStart));
            if (oldEnd != newEnd)
                InvalidateRange(std::min(oldEnd, newEnd), std::max(oldEnd, newEnd));
        }
    }
    ScrollToCaret();
    UpdateCaret();
}

void Edit::MoveCaret(size_t caret, bool extend, bool atRowEnd)
{
    // With extend the anchor stays and the caret alone moves. m_goalX is left as it is, so a move
    // that isn't vertical has to reset it separately.
    SetSelection(extend ? m_doc.Anchor() : caret, caret, atRowEnd);
}

} // namespace platform::controls
