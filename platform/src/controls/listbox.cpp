/*
 * Registers the list box window class, creates the object behind each list and routes its messages
 * to handlers. Handlers change the shared model; where their case in Dispatch ends with break,
 * Flush then turns the rows the model recorded as touched into one invalidated rectangle and
 * brings the scroll bar in step. Notify also flushes before it calls the parent, and reports
 * whether the list outlived the call. Row geometry rests on m_itemHeight, so a change of font or
 * height must be followed by UpdatePageRows before rows are drawn or hit-tested.
 */
#include "controls/listbox.h"

#include "platform/gdi.h"
#include "platform/listbox_testing.h"
#include "platform/user.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

// Armed by the public test hook below; one flag for every list, as the hook promises.
bool g_failNextInsertion = false;

namespace {

// The extended bit is tested first, so a style with both LBS_EXTENDEDSEL and LBS_MULTIPLESEL gives
// an Extended list.
SelectionStyle SelectionStyleOf(LONG style)
{
    if (style & LBS_EXTENDEDSEL)
        return SelectionStyle::Extended;
    if (style & LBS_MULTIPLESEL)
        return SelectionStyle::Multiple;
    return SelectionStyle::Single;
}

} // namespace

// Reads and clears the flag in one step, so one arming fails one insertion. AddString and
// InsertString ask before they touch the model, which leaves the items unchanged on a simulated
// failure.
bool ConsumeInsertionFailure()
{
    return std::exchange(g_failNextInsertion, false);
}

void RegisterListBoxClass()
{
    // A failure armed before registration must not hit the first insertion afterwards.
    g_failNextInsertion = false;
    WNDCLASS wc;
    // Without CS_DBLCLKS the window gets no WM_LBUTTONDBLCLK, and so the parent would get no
    // LBN_DBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ListBoxWndProc;
    wc.cbWndExtra = ListBox::ExtraBytes;
    wc.lpszClassName = "ListBox";
    RegisterClass(&wc);
}

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlLifetime<ListBox>::WndProc(hwnd, msg, wParam, lParam);
}

// Uses new because the constructor is private and std::make_unique could not reach it. The font is
// measured first since UpdatePageRows divides by the row height; the damage recorded on the way is
// dropped, and the scroll bar comes last because it is set from the finished model.
bool ListBox::Create(HWND hwnd, const CREATESTRUCT*)
{
    // The style as it stands now: a superclass may have changed it in WM_NCCREATE.
    ListBox* list = Attach(hwnd, std::unique_ptr<ListBox>(new ListBox(hwnd, GetWindowLong(hwnd, GWL_STYLE))));
    if (!list)
        return false;
    Hold hold(list);
    list->MeasureFont();
    list->UpdatePageRows();
    list->m_model.TakeDamage();
    list->SyncScrollBar();
    return true;
}

// m_style is a copy: a later change of the window's GWL_STYLE does not reach it by itself. With
// LBS_NOREDRAW the list starts silent until WM_SETREDRAW turns drawing on.
ListBox::ListBox(HWND hwnd, LONG style)
    : m_hwnd(hwnd),
      m_style(style),
      m_model(SelectionStyleOf(style), (style & LBS_SORT) ? Sorting::Sorted : Sorting::Unsorted),
      m_redraw(!(style & LBS_NOREDRAW))
{
}

// One case per message: unpack, call the handler, answer.
LRESULT ListBox::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto text = [lParam] { return reinterpret_cast<const char*>(lParam); };
    // Sign-extends the low word, so 0xFFFF arrives as -1, the "no item" index.
    auto index = [wParam] { return int(int16_t(wParam)); };
    LRESULT answer = 0;
    switch (msg) {
    case WM_NCDESTROY:
        OnNcDestroy();
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_SIZE:
        OnSize();
        break;
    case WM_SETFONT:
        OnSetFont(HFONT(wParam), LoWord(lParam) != 0);
        break;
    case WM_GETFONT:
        return m_font;
    case WM_SETREDRAW:
        OnSetRedraw(wParam != 0);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
        OnVScroll(wParam, LoWord(lParam));
        break;
    case WM_MOUSEWHEEL:
        OnMouseWheel(int16_t(wParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_ENABLE:
        OnEnable();
        break;
    case WM_CANCELMODE:
        OnCancelMode();
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        OnEraseBackground(HDC(wParam));
        // Nonzero says the background is done, so the next BeginPaint does not ask for it again.
        return 1;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        OnChar(BYTE(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(SignedLoWord(lParam), SignedHiWord(lParam), wParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        // Without this test, merely moving the pointer over the list would select rows, since
        // OnMouseMove selects whatever it reaches.
        if (m_tracking)
            OnMouseMove(SignedLoWord(lParam), SignedHiWord(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;

    case LB_ADDSTRING:
        answer = AddString(text());
        break;
    case LB_INSERTSTRING:
        answer = InsertString(wParam, text());
        break;
    case LB_DELETESTRING:
        answer = DeleteString(wParam);
        break;
    case LB_RESETCONTENT:
        answer = ResetContent();
        break;
    case LB_SETSEL:
        answer = SetSel(wParam != 0, SignedLoWord(lParam));
        break;
    case LB_SETCURSEL:
        answer = SetCurSel(index());
        break;
    case LB_GETSEL:
        return GetSel(index());
    case LB_GETCURSEL:
        return GetCurSel();
    case LB_GETTEXT:
        return GetText(index(), reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        return GetTextLen(index());
    case LB_GETCOUNT:
        return m_model.Count();
    case LB_GETTOPINDEX:
        return m_model.Top();
    case LB_SETTOPINDEX:
        answer = SetTopIndex(index());
        break;
    case LB_FINDSTRING:
        return FindString(index(), text(), FindMode::Prefix);
    case LB_FINDSTRINGEXACT:
        return FindString(index(), text(), FindMode::WholeText);
    case LB_SELECTSTRING:
        answer = SelectString(index(), text());
        break;
    case LB_GETSELCOUNT:
        return GetSelCount();
    case LB_GETSELITEMS:
        return GetSelItems(wParam, reinterpret_cast<WORD*>(lParam));
    case LB_GETITEMDATA:
        return GetItemData(index());
    case LB_SETITEMDATA:
        answer = SetItemData(index(), DWORD(lParam));
        break;
    case LB_SETTABSTOPS:
        answer = SetTabStops(wParam, reinterpret_cast<const int16_t*>(lParam));
        break;
    case LB_GETITEMRECT:
        return GetItemRect(index(), reinterpret_cast<RECT*>(lParam));
    case LB_SETCARETINDEX:
        answer = SetCaretIndex(index());
        break;
    case LB_GETCARETINDEX:
        return m_model.Caret();
    case LB_SELITEMRANGE:
        answer = SelItemRange(wParam != 0, SignedLoWord(lParam), SignedHiWord(lParam));
        break;
    case LB_GETITEMHEIGHT:
        return m_itemHeight;
    case LB_SETITEMHEIGHT:
        answer = SetItemHeight(LoWord(lParam));
        break;
    default:
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
    // A handler may have notified the parent, and the parent may have destroyed the window; there
    // is then nothing left to invalidate.
    if (!Destroyed())
        Flush();
    return answer;
}

// --- Window life --------------------------------------------------------------

void ListBox::OnNcDestroy()
{
    // Gives back the timer and the mouse capture before the object is detached from its window.
    StopTracking();
    Detach(m_hwnd);
}

void ListBox::OnSize()
{
    UpdatePageRows();
    InvalidateWholeView();
}

// Row height and page size are renewed even when no redraw is asked for, as hit-testing depends on
// them. The new measurement replaces a height set by LB_SETITEMHEIGHT.
void ListBox::OnSetFont(HFONT font, bool redraw)
{
    m_font = font;
    MeasureFont();
    UpdatePageRows();
    if (redraw)
        InvalidateWholeView();
}

void ListBox::OnSetRedraw(bool on)
{
    m_redraw = on;
    // Changes made while redrawing was off were never shown; whoever switched
    // it off invalidates when it wants them painted. The scroll bar catches up
    // at the next change or paint: showing it now could change the client
    // area and so paint.
    m_model.TakeDamage();
}

// Only the thumb codes use position. With top 10 and a page of 5 rows, SB_PAGEDOWN asks for top 15
// and SB_PAGEUP for 5. The Flush in Dispatch then moves the thumb.
void ListBox::OnVScroll(WPARAM code, int position)
{
    int top = m_model.Top();
    int page = m_model.PageRows();
    switch (code) {
    case SB_LINEUP: m_model.SetTop(top - 1); break;
    case SB_LINEDOWN: m_model.SetTop(top + 1); break;
    case SB_PAGEUP: m_model.SetTop(top - page); break;
    case SB_PAGEDOWN: m_model.SetTop(top + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_model.SetTop(position); break;
    case SB_TOP: m_model.SetTop(0); break;
    case SB_BOTTOM: m_model.SetTop(m_model.MaxTop()); break;
    default: break;
    }
}

// The wheel takes the way of the scroll bar's arrows, so a subclass sees the
// scrolling as WM_VSCROLL.
void ListBox::OnMouseWheel(int notches)
{
    // The sign gives the direction and the size the count: -2 sends SB_LINEDOWN 2 *
    // WheelScrollLines times, and 0 sends nothing.
    const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int line = 0; line < std::abs(notches) * WheelScrollLines; ++line)
        SendMessage(m_hwnd, WM_VSCROLL, code, 0);
}

void ListBox::OnSetFocus()
{
    m_hasFocus = true;
    InvalidateCaretRow();
    Notify(LBN_SETFOCUS);
}

void ListBox::OnKillFocus()
{
    // The flag, the tracking and the caret row are settled before Notify, because the parent may
    // destroy the list there.
    m_hasFocus = false;
    StopTracking();
    InvalidateCaretRow();
    Notify(LBN_KILLFOCUS);
}

void ListBox::OnEnable()
{
    InvalidateWholeView();
}

void ListBox::OnCancelMode()
{
    StopTracking();
}

// --- View geometry ------------------------------------------------------------

HFONT ListBox::DrawingFont() const
{
    return m_font ? m_font : HFONT(GetStockObject(SYSTEM_FONT));
}

// If no DC or metrics can be had, the former sizes stay. The lower limit of 1 keeps the divisions
// by m_itemHeight valid.
void ListBox::MeasureFont()
{
    HDC dc = GetDC(m_hwnd);
    if (!dc)
        return;
    HGDIOBJ previous = SelectObject(dc, DrawingFont());
    TEXTMETRIC metrics;
    if (GetTextMetrics(dc, &metrics)) {
        m_itemHeight = std::max(metrics.tmHeight, 1);
        m_aveCharWidth = std::max(metrics.tmAveCharWidth, 1);
    }
    // The old font goes back first, so the DC is not released with the list's font still selected.
    SelectObject(dc, previous);
    ReleaseDC(m_hwnd, dc);
}

int ListBox::ClientHeight() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    return client.bottom - client.top;
}

void ListBox::UpdatePageRows()
{
    // Counts whole rows only: a height of 100 with rows of 16 gives 6, leaving out the partly
    // visible seventh.
    m_model.SetPageRows(ClientHeight() / m_itemHeight);
}

// Not clipped to the client area. With top 3 and rows of 16, item 5 spans 32 to 48, and item 2
// spans -16 to 0.
RECT ListBox::RowRect(int index) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    int top = (index - m_model.Top()) * m_itemHeight;
    return RECT{0, top, client.right, top + m_itemHeight};
}

int ListBox::ItemAtY(int y) const
{
    // Tested before dividing, because integer division rounds toward zero: -5 / 16 is 0 and would
    // hit the top row.
    if (y < 0)
        return -1;
    int index = m_model.Top() + y / m_itemHeight;
    return index < m_model.Count() ? index : -1;
}

// The focus rectangle comes and goes with the focus.
void ListBox::InvalidateCaretRow()
{
    if (!m_redraw || m_model.Caret() < 0)
        return;
    RECT row = RowRect(m_model.Caret());
    InvalidateRect(m_hwnd, &row, FALSE);
}

void ListBox::InvalidateWholeView()
{
    if (m_redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ListBox::Flush()
{
    // Taken even while redrawing is off, so changes made then are dropped rather than kept for
    // later.
    ListBoxDamage damage = m_model.TakeDamage();
    if (!m_redraw)
        return;
    // Showing or hiding the bar can change the client area, so this comes before GetClientRect
    // below.
    SyncScrollBar();
    if (damage.wholeView) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    if (damage.first < 0)
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT rows = RowRect(damage.first);
    // ToBottom stands for everything from the first touched row down, including the empty space
    // below the last item.
    if (damage.last >= ListBoxModel::ToBottom)
        rows.bottom = client.bottom;
    else
        rows.bottom = RowRect(damage.last).bottom;
    RECT visible;
    // Touched rows that are scrolled out of view leave no intersection and cause no painting.
    if (IntersectRect(&visible, &rows, &client))
        InvalidateRect(m_hwnd, &visible, FALSE);
}

// The bar's range is 0 .. the highest top index. When everything fits the
// bar goes away, or, with LBS_DISABLENOSCROLL, stays without a thumb.
void ListBox::SyncScrollBar()
{
    if (!(m_style & WS_VSCROLL))
        return;
    int maxTop = m_model.MaxTop();
    bool show = maxTop > 0 || (m_style & LBS_DISABLENOSCROLL);
    int top = m_model.Top();
    if (m_scrollBarKnown && show == m_scrollBarShown && maxTop == m_scrollBarMax && top == m_scrollBarPos)
        return;
    // Stored before the calls below: if showing the bar resizes the client area and re-enters this
    // method, an unchanged state returns early instead of setting the bar again.
    m_scrollBarKnown = true;
    m_scrollBarShown = show;
    m_scrollBarMax = maxTop;
    m_scrollBarPos = top;
    SetScrollRange(m_hwnd, SB_VERT, 0, maxTop, FALSE);
    SetScrollPos(m_hwnd, SB_VERT, top, TRUE);
    ShowScrollBar(m_hwnd, SB_VERT, show);
}

// Flushes first, so the parent's handler meets a list whose damage is already passed on. Without
// LBS_NOTIFY nothing is sent and the answer is true. After false the caller must return without
// using the window.
bool ListBox::Notify(int code)
{
    Flush();
    if (!(m_style & LBS_NOTIFY))
        return true;
    HWND parent = GetParent(m_hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, WPARAM(GetWindowLong(m_hwnd, GWL_ID)), MakeLParam(m_hwnd, WORD(code)));
    return !Destroyed();
}

} // namespace platform::controls

void ListBoxFailNextInsertion()
{
    // Whichever list inserts next uses this up: it answers LB_ERRSPACE and sends LBN_ERRSPACE if
    // it has LBS_NOTIFY.
    platform::controls::g_failNextInsertion = true;
}
