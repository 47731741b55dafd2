// The view of an editing box: its formatting rectangle (the client area less
// a small margin), the first row shown and the horizontal scroll, the caret,
// what a change invalidates, and painting.
//
// Painting fills the update area with the brush the parent answers to
// WM_CTLCOLOR (CTLCOLOR_EDIT), or the window colour, and draws each row that
// crosses it in runs: plain text in the context's text colour (grey while
// disabled), the selection on COLOR_HIGHLIGHT in COLOR_HIGHLIGHTTEXT while
// the box has the focus or keeps its selection shown (ES_NOHIDESEL).

#include "controls/edit.h"

#include "platform/classic_painter.h"
#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int MarginX = 2;
constexpr int MarginY = 1;
constexpr int CaretWidth = 1;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

// --- Measuring ----------------------------------------------------------------

EditMeasure Edit::Measure()
{
    // Tab stops every eight average characters, as the box has always had.
    return EditMeasure(m_widths, 8 * m_aveCharWidth, m_passwordChar);
}

HFONT Edit::DrawingFont() const
{
    return m_font ? m_font : HFONT(GetStockObject(SYSTEM_FONT));
}

void Edit::MeasureFont()
{
    HDC dc = CreateCompatibleDC(0);
    if (!dc)
        return;
    SelectObject(dc, DrawingFont());
    TEXTMETRIC metrics;
    if (GetTextMetrics(dc, &metrics)) {
        m_lineHeight = std::max(metrics.tmHeight, 1);
        m_aveCharWidth = std::max(metrics.tmAveCharWidth, 1);
    }
    DeleteDC(dc);
}

// --- Geometry -------------------------------------------------------------------

RECT Edit::FormatRect() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT format{client.left + MarginX, client.top + MarginY, client.right - MarginX, client.bottom - MarginY};
    format.right = std::max(format.right, format.left);
    format.bottom = std::max(format.bottom, format.top);
    return format;
}

int Edit::VisibleRows() const
{
    RECT format = FormatRect();
    return std::max(1, (format.bottom - format.top) / m_lineHeight);
}

int Edit::MaxFirstRow() const
{
    return std::max(0, m_layout.RowCount() - VisibleRows());
}

// Builds every row again: after a new text, font, width or password character.
void Edit::Relayout()
{
    using edit::LineMode;
    LineMode mode = !IsMultiLine()                                   ? LineMode::SingleLine
                    : (m_style & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0 ? LineMode::Paragraphs
                                                                     : LineMode::Wrapped;
    RECT format = FormatRect();
    m_layout.SetMode(mode);
    m_layout.SetWrapWidth(format.right - format.left);
    auto measure = Measure();
    m_layout.Rebuild(m_doc.View(), measure);
    if (mode == LineMode::Wrapped)
        m_scrollX = 0;
    m_firstRow = std::min(m_firstRow, MaxFirstRow());
    ScrollToCaret();
    UpdateCaret();
}

int Edit::AlignOffset(int row, edit::TextMeasure& measure) const
{
    LONG align = m_style & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return 0;
    RECT format = FormatRect();
    int spare = (format.right - format.left) - m_layout.RowWidth(m_doc.View(), row, measure);
    if (spare <= 0)
        return 0;
    return align == ES_CENTER ? spare / 2 : spare - CaretWidth;
}

POINT Edit::PointOf(size_t pos, bool atRowEnd)
{
    auto measure = Measure();
    RECT format = FormatRect();
    int row = m_layout.RowOf(pos, atRowEnd);
    int x = format.left - m_scrollX + AlignOffset(row, measure) + m_layout.XOf(m_doc.View(), row, pos, measure);
    return POINT{x, format.top + (row - m_firstRow) * m_lineHeight};
}

edit::EditLayout::Hit Edit::PositionAtPoint(int x, int y)
{
    auto measure = Measure();
    RECT format = FormatRect();
    int row = std::clamp(m_firstRow + FloorDiv(y - format.top, m_lineHeight), 0, m_layout.RowCount() - 1);
    int origin = format.left - m_scrollX + AlignOffset(row, measure);
    return m_layout.PositionAtX(m_doc.View(), row, x - origin, measure);
}

// --- Scrolling and the caret ------------------------------------------------------

void Edit::ScrollToCaret()
{
    int row = CaretRow();
    int first = m_firstRow;
    if (IsMultiLine()) {
        int visible = VisibleRows();
        if (row < first)
            first = row;
        else if (row >= first + visible)
            first = row - visible + 1;
    }
    int scrollX = m_scrollX;
    if (m_layout.Mode() != edit::LineMode::Wrapped) {
        // Leaving the view sideways scrolls on by a quarter of it, so typing
        // at the end does not scroll at every character.
        auto measure = Measure();
        RECT format = FormatRect();
        int width = std::max(1, int(format.right - format.left));
        int caretX = AlignOffset(row, measure) + m_layout.XOf(m_doc.View(), row, m_doc.Caret(), measure);
        if (caretX < scrollX)
            scrollX = std::max(0, caretX - width / 4);
        else if (caretX + CaretWidth > scrollX + width)
            scrollX = std::max(0, caretX + CaretWidth - width + width / 4);
    }
    ScrollTo(first, scrollX);
}

void Edit::ScrollTo(int firstRow, int scrollX)
{
    firstRow = std::clamp(firstRow, 0, std::max(0, m_layout.RowCount() - 1));
    scrollX = std::max(0, scrollX);
    if (firstRow != m_firstRow || scrollX != m_scrollX) {
        m_firstRow = firstRow;
        m_scrollX = scrollX;
        InvalidateAll();
    }
    SyncScrollBar();
}

// A multi-line box with WS_VSCROLL keeps its bar in step with the view: the
// range runs to the highest first row and the thumb stands at the first row
// shown. With nothing to scroll the bar stays, without a thumb, so the
// text's width does not change as rows come and go.
void Edit::SyncScrollBar()
{
    if (!IsMultiLine() || !(m_style & WS_VSCROLL))
        return;
    const int maxFirst = MaxFirstRow();
    if (m_scrollBarKnown && maxFirst == m_scrollBarMax && m_firstRow == m_scrollBarPos)
        return;
    // Set first: changing the bar may resize the box, which comes back here.
    m_scrollBarKnown = true;
    m_scrollBarMax = maxFirst;
    m_scrollBarPos = m_firstRow;
    SetScrollRange(m_hwnd, SB_VERT, 0, maxFirst, FALSE);
    SetScrollPos(m_hwnd, SB_VERT, m_firstRow, TRUE);
    if (maxFirst == 0)
        ShowScrollBar(m_hwnd, SB_VERT, TRUE);
}

void Edit::UpdateCaret()
{
    if (!m_focused)
        return;
    POINT at = PointOf(m_doc.Caret(), m_caretAtRowEnd);
    SetCaretPos(at.x, at.y);
}

// --- Invalidation -------------------------------------------------------------------

bool Edit::SelectionShown() const
{
    return m_doc.HasSelection() && (m_focused || (m_style & ES_NOHIDESEL));
}

void Edit::InvalidateRows(int first, int last)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT format = FormatRect();
    first = std::max(first, m_firstRow);
    if (last < first)
        return;
    int top = format.top + (first - m_firstRow) * m_lineHeight;
    // The margins belong to the nearest row: the first shown row reaches
    // the top of the box and the last row of the text its bottom.
    if (first == m_firstRow)
        top = client.top;
    int bottom = client.bottom;
    if (last < m_layout.RowCount() - 1)
        bottom = std::min(bottom, format.top + (last + 1 - m_firstRow) * m_lineHeight);
    if (top >= bottom)
        return;
    RECT rows{client.left, top, client.right, bottom};
    InvalidateRect(m_hwnd, &rows, FALSE);
}

void Edit::InvalidateRange(size_t start, size_t end)
{
    InvalidateRows(m_layout.RowOf(start), m_layout.RowOf(end, true));
}

void Edit::InvalidateAll()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// --- Window events of the view --------------------------------------------------------

void Edit::OnSetFont(HFONT font, bool redraw)
{
    m_font = font;
    m_widths.Reset(font);
    MeasureFont();
    if (m_focused) {
        // The caret is as tall as a row of the new font.
        DestroyCaret();
        CreateCaret(m_hwnd, 0, CaretWidth, m_lineHeight);
        ShowCaret(m_hwnd);
    }
    Relayout();
    if (redraw)
        InvalidateAll();
}

void Edit::OnSize()
{
    Relayout();
    InvalidateAll();
}

void Edit::OnSetFocus()
{
    m_focused = true;
    CreateCaret(m_hwnd, 0, CaretWidth, m_lineHeight);
    UpdateCaret();
    ShowCaret(m_hwnd);
    if (m_doc.HasSelection() && !(m_style & ES_NOHIDESEL))
        InvalidateRange(m_doc.SelectionStart(), m_doc.SelectionEnd());
    Notify(EN_SETFOCUS);
}

void Edit::OnKillFocus()
{
    StopDragging();
    // Half a character typed when the focus left is dropped: it was never shown.
    m_pendingBytes.clear();
    m_focused = false;
    DestroyCaret();
    if (m_doc.HasSelection() && !(m_style & ES_NOHIDESEL))
        InvalidateRange(m_doc.SelectionStart(), m_doc.SelectionEnd());
    Notify(EN_KILLFOCUS);
}

void Edit::OnEnable()
{
    if (!IsWindowEnabled(m_hwnd))
        StopDragging();
    InvalidateAll();
}

// The frame of WS_BORDER is a one-pixel line in the window frame colour.
void Edit::OnNcPaint(WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(m_hwnd, WM_NCPAINT, wParam, lParam);
    if (!(m_style & WS_BORDER) || Destroyed())
        return;
    RECT outer;
    GetWindowRect(m_hwnd, &outer);
    HDC dc = GetWindowDC(m_hwnd);
    if (!dc)
        return;
    RECT frame{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    gdi::classic::DrawWindowFrame(dc, frame, gdi::classic::Frame::Border, false);
    ReleaseDC(m_hwnd, dc);
}

// --- Painting -----------------------------------------------------------------------------

// Sets the default colours, then lets the parent choose its own.
HBRUSH Edit::PrepareColours(HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(m_hwnd);
    HBRUSH brush = 0;
    if (parent)
        brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, WPARAM(dc), MakeLParam(m_hwnd, CTLCOLOR_EDIT)));
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void Edit::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        HBRUSH background = PrepareColours(dc);
        if (Destroyed())
            return;
        FillRect(dc, &ps.rcPaint, background);
        COLORREF textColour = IsWindowEnabled(m_hwnd) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
        HGDIOBJ previousFont = SelectObject(dc, DrawingFont());
        int previousMode = SetBkMode(dc, TRANSPARENT);
        RECT format = FormatRect();
        IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);

        auto measure = Measure();
        int first = m_firstRow + std::max(0, int(ps.rcPaint.top - format.top)) / m_lineHeight;
        int last = m_firstRow + FloorDiv(int(ps.rcPaint.bottom - format.top) - 1, m_lineHeight);
        last = std::min(last, m_layout.RowCount() - 1);
        bool selectionShown = SelectionShown();
        for (int row = first; row <= last; ++row)
            PaintRow(dc, row, textColour, selectionShown, measure);

        SetBkMode(dc, previousMode);
        SelectObject(dc, previousFont);
    }
    EndPaint(m_hwnd, &ps);
}

// Draws one row in runs of characters that share their colours. Tabs and line
// breaks draw nothing of their own; a selected tab shows as highlight.
void Edit::PaintRow(HDC dc, int row, COLORREF textColour, bool selectionShown, edit::TextMeasure& measure)
{
    const edit::Row r = m_layout.RowAt(row);
    const edit::SplitText text = m_doc.View();
    std::string scratch; // a run that spans the document's gap, gathered
    RECT format = FormatRect();
    const int top = format.top + (row - m_firstRow) * m_lineHeight;
    const int bottom = top + m_lineHeight;
    const int origin = format.left - m_scrollX + AlignOffset(row, measure);
    const size_t selStart = selectionShown ? m_doc.SelectionStart() : 0;
    const size_t selEnd = selectionShown ? m_doc.SelectionEnd() : 0;
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);

    size_t runStart = r.start;
    int runX = origin;
    bool runSelected = false;
    auto drawRun = [&](size_t end, int endX) {
        if (end <= runStart)
            return;
        if (runSelected) {
            RECT box{runX, top, endX, bottom};
            FillRect(dc, &box, highlight);
        }
        SetTextColor(dc, runSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
        if (m_passwordChar) {
            size_t count = 0;
            for (size_t at = runStart; at < end; at = edit::NextUnit(text, at))
                ++count;
            std::string mask(count, m_passwordChar);
            TextOut(dc, runX, top, mask.data(), int(mask.size()));
        } else {
            std::string_view run = text.Piece(runStart, end - runStart, scratch);
            TextOut(dc, runX, top, run.data(), int(run.size()));
        }
    };

    int x = origin;
    for (size_t at = r.start; at < r.end;) {
        size_t length = edit::UnitLength(text, at);
        bool selected = at >= selStart && at < selEnd;
        bool lineBreak = edit::LineBreakLength(text, at) != 0;
        bool tab = !m_passwordChar && text[at] == '\t';
        char unit[4];
        int advance = lineBreak ? 0 : measure.Advance(text.Piece(at, length, unit), x - origin);
        if (selected != runSelected || tab || lineBreak) {
            drawRun(at, x);
            runStart = at;
            runX = x;
            runSelected = selected;
        }
        if (tab || lineBreak) {
            if (tab && selected) {
                RECT box{x, top, x + advance, bottom};
                FillRect(dc, &box, highlight);
            }
            runStart = at + length;
            runX = x + advance;
        }
        x += advance;
        at += length;
    }
    drawRun(r.end, x);
}

} // namespace platform::controls
