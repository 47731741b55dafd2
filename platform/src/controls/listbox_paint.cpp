// Erasing and painting. The background is the brush the parent answers to
// WM_CTLCOLOR (CTLCOLOR_LISTBOX), or the window colour when it answers none;
// each row is filled and its text drawn on it, selected rows in the highlight
// colours, the caret row framed by the focus rectangle while the list has the
// focus. Painting always happens when WM_PAINT comes, whatever the redraw
// switch says: the switch only stops the list invalidating itself.

#include "controls/listbox.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int TextMargin = 2;

// The bytes that break a line are not drawn: an item keeps to its one row.
std::string_view WithoutLineBreaks(std::string_view text, std::string& storage)
{
    if (text.find_first_of("\r\n") == std::string_view::npos)
        return text;
    storage.clear();
    for (char c : text)
        if (c != '\r' && c != '\n')
            storage.push_back(c);
    return storage;
}

} // namespace

// Sets the default colours, then lets the parent choose its own.
HBRUSH ListBox::PrepareColours(HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(m_hwnd);
    HBRUSH brush = 0;
    if (parent)
        brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, WPARAM(dc), MakeLParam(m_hwnd, CTLCOLOR_LISTBOX)));
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void ListBox::OnEraseBackground(HDC dc)
{
    HBRUSH brush = PrepareColours(dc);
    if (Destroyed())
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, brush);
}

void ListBox::OnPaint()
{
    SyncScrollBar();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (dc)
        PaintRows(dc, ps.rcPaint);
    if (!Destroyed())
        EndPaint(m_hwnd, &ps);
}

void ListBox::PaintRows(HDC dc, const RECT& area)
{
    HBRUSH background = PrepareColours(dc);
    if (Destroyed())
        return;
    COLORREF textColour = IsWindowEnabled(m_hwnd) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ previousFont = SelectObject(dc, DrawingFont());
    int previousMode = SetBkMode(dc, TRANSPARENT);

    RECT client;
    GetClientRect(m_hwnd, &client);
    // Without LBS_NOINTEGRALHEIGHT only whole rows are shown.
    int rowsShown = (m_style & LBS_NOINTEGRALHEIGHT) ? (client.bottom + m_itemHeight - 1) / m_itemHeight
                                                     : client.bottom / m_itemHeight;
    int first = m_model.Top() + std::max(area.top, 0) / m_itemHeight;
    int end = std::min({m_model.Count(), m_model.Top() + rowsShown, m_model.Top() + (area.bottom + m_itemHeight - 1) / m_itemHeight});
    for (int index = first; index < end; ++index)
        PaintItem(dc, index, RowRect(index), background, textColour);

    RECT rest = client;
    rest.top = std::max(0, (std::max(end, first) - m_model.Top()) * m_itemHeight);
    if (rest.top < rest.bottom)
        FillRect(dc, &rest, background);

    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void ListBox::PaintItem(HDC dc, int index, const RECT& row, HBRUSH background, COLORREF textColour)
{
    bool selected = m_model.IsSelected(index);
    FillRect(dc, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);

    std::string storage;
    std::string_view text = WithoutLineBreaks(*m_model.Text(index), storage);
    int x = row.left + TextMargin;
    if (m_style & LBS_USETABSTOPS) {
        // Dialog units to pixels: four units to the average character width.
        std::vector<int> stops;
        if (m_tabStops.empty())
            stops.push_back(32 * m_aveCharWidth / 4);
        for (int16_t units : m_tabStops)
            stops.push_back(units * m_aveCharWidth / 4);
        TabbedTextOut(dc, x, row.top, text.data(), int(text.size()), int(stops.size()), stops.data(), x);
    } else {
        TextOut(dc, x, row.top, text.data(), int(text.size()));
    }
    if (index == m_model.Caret() && m_hasFocus)
        DrawFocusRect(dc, &row);
}

} // namespace platform::controls
