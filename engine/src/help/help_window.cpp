/*
 * Shows a help document in one top-level window, whose object lives in g_window. Show creates or
 * reuses the window and gives it the document; Relayout wraps that into lines for the client
 * width, and painting, paging and hit tests work from those lines. The scroll position is m_first,
 * the index of the top line and not a pixel, and scrolling by key, wheel, bar or link goes through
 * ScrollTo, which keeps it in range. Each new layout needs UpdateScrollBar after it, since the old
 * m_first and bar range may no longer fit.
 */
#include "help_window.h"

#include "platform/gdi.h"
#include "platform/user.h"

#include <algorithm>
#include <cstdlib>

namespace engine::help {

namespace {

constexpr const char* ClassName = "StickPadHelpWindow";
constexpr int InitialWidth = 440;
constexpr int InitialHeight = 480;
constexpr const char* BulletMark = "\xE2\x80\xA2"; // a bullet, in UTF-8
// The scroll bar's positions are 16-bit numbers: a document of more lines
// than this maps its lines onto the bar's range and back.
constexpr size_t BarRange = 32767;

// May outlive its window: after Esc the object stays with m_hwnd at 0 until the next Show or
// Close, so both are tested before use.
std::unique_ptr<HelpWindow> g_window;

} // namespace

// One font per style, and the measure that lays text out in them.
struct HelpFonts final : Measure {
    HFONT title = CreatePointFont("Sans", 13, FW_BOLD, FALSE, FALSE, FALSE);
    HFONT heading = CreatePointFont("Sans", 10, FW_BOLD, FALSE, FALSE, FALSE);
    HFONT body = CreatePointFont("Sans", 10, FW_NORMAL, FALSE, FALSE, FALSE);
    HFONT link = CreatePointFont("Sans", 10, FW_NORMAL, FALSE, TRUE, FALSE);
    // A memory DC just for measuring, so text can be laid out with no paint in progress.
    HDC dc = CreateCompatibleDC(0);
    // Indexed by the Style's value: a further style needs a larger array and a place in the
    // constructor's list.
    int heights[4] = {};

    HelpFonts()
    {
        for (Style style : {Style::Title, Style::Heading, Style::Body, Style::Link}) {
            HGDIOBJ old = SelectObject(dc, Of(style));
            TEXTMETRIC metrics;
            GetTextMetrics(dc, &metrics);
            // At least 1, so each line stands lower than the one before it, the order that the
            // searches by y rely on.
            heights[int(style)] = std::max(1, metrics.tmHeight + metrics.tmExternalLeading);
            SelectObject(dc, old);
        }
    }
    ~HelpFonts() override
    {
        // The DC goes first, so no font is deleted while selected in it.
        DeleteDC(dc);
        for (HFONT font : {title, heading, body, link})
            DeleteObject(font);
    }

    HFONT Of(Style style) const
    {
        switch (style) {
        case Style::Title: return title;
        case Style::Heading: return heading;
        case Style::Link: return link;
        case Style::Body: break;
        }
        return body;
    }

    int TextWidth(Style style, std::string_view text) const override
    {
        HGDIOBJ old = SelectObject(dc, Of(style));
        SIZE size;
        // The length is passed because a string_view need not end in a zero byte.
        GetTextExtentPoint(dc, text.data(), int(text.size()), &size);
        SelectObject(dc, old);
        return size.cx;
    }

    int LineHeight(Style style) const override { return heights[int(style)]; }
};

HelpWindow::HelpWindow() : m_fonts(std::make_unique<HelpFonts>()) {}

// Defined here because deleting m_fonts needs the complete HelpFonts, which this file defines.
HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::Current() { return g_window && g_window->m_hwnd ? g_window.get() : nullptr; }

// Returns the window, or 0 when the class or the window cannot be made. A topic outside the
// document's range, such as -1, shows the start.
HWND HelpWindow::Show(Document document, const std::string& caption, int topic, HWND owner)
{
    if (!g_window || !g_window->m_hwnd || !IsWindow(g_window->m_hwnd)) {
        g_window.reset();
        WNDCLASS existing;
        if (!GetClassInfo(0, ClassName, &existing)) {
            WNDCLASS wc;
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = &HelpWindow::WindowProc;
            wc.hCursor = LoadCursor(0, IDC_ARROW);
            // A system colour stands in for a brush as its index plus one, so that index 0 is not
            // taken for no brush.
            wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
            wc.lpszClassName = ClassName;
            if (!RegisterClass(&wc))
                return 0;
        }
        // The window procedure binds the window to its object at its first message.
        g_window.reset(new HelpWindow());
        // Set before CreateWindow, which may already send WM_SIZE and so lay the document out.
        g_window->m_document = std::move(document);
        g_window->m_binding = true;
        HWND hwnd = CreateWindow(ClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT,
                                 CW_USEDEFAULT, InitialWidth, InitialHeight, IsWindow(owner) ? owner : 0, 0, 0,
                                 nullptr);
        // CreateWindow runs the window procedure, so g_window is tested again before it is used.
        if (g_window)
            g_window->m_binding = false;
        if (!hwnd || !g_window) {
            g_window.reset();
            return 0;
        }
        g_window->m_hwnd = hwnd;
        g_window->Relayout();
    } else {
        SetWindowText(g_window->m_hwnd, caption.c_str());
        g_window->SetDocument(std::move(document));
    }
    HelpWindow& window = *g_window;
    // The number belonged to the links of the document shown before.
    window.m_focusedLink = -1;
    if (topic >= 0 && size_t(topic) < window.m_layout.topicLines.size())
        window.JumpToTopic(topic);
    else
        window.ScrollTo(0);
    if (IsIconic(window.m_hwnd))
        ShowWindow(window.m_hwnd, SW_RESTORE);
    ShowWindow(window.m_hwnd, SW_SHOW);
    BringWindowToTop(window.m_hwnd);
    SetActiveWindow(window.m_hwnd);
    SetFocus(window.m_hwnd);
    return window.m_hwnd;
}

void HelpWindow::Close()
{
    // DestroyWindow sends WM_NCDESTROY, which reaches the object through g_window; the object is
    // therefore released only afterwards.
    if (g_window && g_window->m_hwnd && IsWindow(g_window->m_hwnd))
        DestroyWindow(g_window->m_hwnd);
    g_window.reset();
}

LRESULT HelpWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HelpWindow* window = g_window.get();
    // Binds only while Show is creating the window: without m_binding, a late message after
    // WM_NCDESTROY would tie the object to the dead window again.
    if (window && window->m_binding && !window->m_hwnd)
        window->m_hwnd = hwnd;
    if (!window || window->m_hwnd != hwnd)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The object may still be on the stack below (Esc destroys the
        // window from its own key handler): it is let go of at the next
        // Show or Close, not here.
        window->m_hwnd = 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return window->OnMessage(msg, wParam, lParam);
}

LRESULT HelpWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
    case WM_VSCROLL: OnVScroll(wParam, LoWord(uint64_t(lParam))); return 0;
    case WM_MOUSEWHEEL: {
        // The wheel takes the way of the scroll bar's arrows.
        const int notches = int16_t(wParam);
        for (int line = 0; line < std::abs(notches) * WheelScrollLines; ++line)
            OnVScroll(notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(POINT{SignedLoWord(uint64_t(lParam)), SignedHiWord(uint64_t(lParam))});
        return 0;
    // Asks for Tab, Enter and Esc too, which dialog key handling would otherwise take before
    // OnKeyDown sees them.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(m_hwnd, nullptr, TRUE); // the focused link's mark
        return 0;
    default: return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

void HelpWindow::SetDocument(Document document)
{
    m_document = std::move(document);
    // Emptied first, so that Relayout finds no old place to keep and starts the new document at
    // its top.
    m_layout = {};
    m_first = 0;
    Relayout();
}

// --- Layout and scrolling -----------------------------------------------------

int HelpWindow::ClientHeight() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    return client.bottom - client.top;
}

// The document's y that shows at the client's top: the first line stands
// one margin below the top, as the document's start does.
int HelpWindow::TopOffset() const
{
    // With Margin 8 and a top line at y 100 the offset is 92, so that line is painted at 8.
    // m_first must be a valid index whenever there are lines.
    return m_layout.lines.empty() ? 0 : m_layout.lines[m_first].y - Margin;
}

// The first line from which the rest of the document fits the window (lines
// stand in the order of their places, so it is found by halves).
size_t HelpWindow::LastFirst() const
{
    const auto& lines = m_layout.lines;
    // The rest fits when height - (y - Margin) <= client height. For a document 1000 high in a
    // client of 400, that is y >= 608.
    const int lowest = m_layout.height - ClientHeight() + Margin;
    auto found = std::lower_bound(lines.begin(), lines.end(), lowest,
                                  [](const Line& line, int y) { return line.y < y; });
    // No line stands that low, as in a window too short for the last line and its margins: the
    // last line becomes the top.
    if (found == lines.end())
        return lines.empty() ? 0 : lines.size() - 1;
    return size_t(found - lines.begin());
}

int HelpWindow::BarPosition(size_t line) const
{
    const size_t last = LastFirst();
    if (last <= BarRange)
        return int(line);
    return int(uint64_t(std::min(line, last)) * BarRange / last);
}

size_t HelpWindow::LineAtBar(int position) const
{
    const size_t last = LastFirst();
    const size_t bar = size_t(std::max(0, position));
    if (last <= BarRange)
        return bar;
    // Half of BarRange is added to round to the nearest line: with last 50000, position 1 gives
    // 66383 / 32767 = 2, where plain division would give 1.
    return size_t((uint64_t(std::min(bar, BarRange)) * last + BarRange / 2) / BarRange);
}

size_t HelpWindow::PageDownFrom(size_t first) const
{
    const auto& lines = m_layout.lines;
    if (lines.empty())
        return 0;
    const int bottom = lines[first].y - Margin + ClientHeight();
    size_t next = first;
    while (next < lines.size() && lines[next].y + lines[next].height <= bottom)
        ++next;
    // Moves on by at least one line, even when the top line is taller than the window. The result
    // may be one past the last line; ScrollTo brings it back.
    return std::max(next, first + 1);
}

size_t HelpWindow::PageUpFrom(size_t first) const
{
    const auto& lines = m_layout.lines;
    if (first == 0 || lines.empty())
        return 0;
    size_t previous = first;
    while (previous > 0 && lines[first].y - lines[previous - 1].y <= ClientHeight() - Margin)
        --previous;
    return std::min(previous, first - 1);
}

void HelpWindow::Relayout()
{
    // Without a window there is no width to lay out for.
    if (m_layingOut || !m_hwnd)
        return;
    m_layingOut = true;
    RECT client;
    GetClientRect(m_hwnd, &client);
    const int width = client.right - client.left;
    int block = 0;
    size_t offset = 0;
    // The place is kept as block and byte offset because line indexes change with the width. It is
    // taken before m_layout is replaced.
    if (!m_layout.lines.empty()) {
        block = m_layout.lines[m_first].block;
        offset = m_layout.lines[m_first].offset;
    }
    m_layout = LayOut(m_document, width, *m_fonts);
    m_first = LineAtPlace(m_layout, block, offset);
    // Showing or hiding the bar changes the width and sends WM_SIZE, which
    // the guard turns away; the layout for the new width follows here.
    UpdateScrollBar();
    GetClientRect(m_hwnd, &client);
    if (client.right - client.left != width) {
        // Uses the place saved at the start, not the one found by the first layout, so the
        // reader's place does not drift. There are at most two passes, so a bar that comes and
        // goes cannot cause a loop.
        m_layout = LayOut(m_document, client.right - client.left, *m_fonts);
        m_first = LineAtPlace(m_layout, block, offset);
        UpdateScrollBar();
    }
    m_layingOut = false;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void HelpWindow::UpdateScrollBar()
{
    const size_t last = LastFirst();
    m_first = std::min(m_first, last);
    // The range ends at the last useful top line, so the thumb's lowest place shows the document's
    // end. It is set before the position, which has to lie within it, and left undrawn until
    // SetScrollPos draws both.
    SetScrollRange(m_hwnd, SB_VERT, 0, int(std::min(last, BarRange)), FALSE);
    SetScrollPos(m_hwnd, SB_VERT, BarPosition(m_first), TRUE);
}

void HelpWindow::ScrollTo(size_t first)
{
    // Callers may pass a line past the end, such as m_first + 1, and rely on this limit.
    first = std::min(first, LastFirst());
    if (first == m_first)
        return;
    m_first = first;
    SetScrollPos(m_hwnd, SB_VERT, BarPosition(m_first), TRUE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void HelpWindow::JumpToTopic(int topic)
{
    // Also turns away -1, which Enter passes when no link has the focus. For a topic near the end,
    // ScrollTo's limit can leave its title below the top.
    if (topic < 0 || size_t(topic) >= m_layout.topicLines.size())
        return;
    ScrollTo(m_layout.topicLines[size_t(topic)]);
}

// Tab and Shift+Tab walk the links of the contents list, bringing the
// focused one into view.
void HelpWindow::FocusLink(int step)
{
    const int count = int(m_layout.topicLines.size());
    if (count == 0)
        return;
    // With no link focused, Tab takes the first and Shift+Tab the last. Adding count keeps the sum
    // from going negative: of 5 links, 0 - 1 + 5 gives 4, and (4 + 1 + 5) % 5 gives 0.
    m_focusedLink = m_focusedLink < 0 ? (step > 0 ? 0 : count - 1) : (m_focusedLink + step + count) % count;
    for (size_t i = 0; i < m_layout.lines.size(); ++i) {
        // A long title wraps into several lines with the same topic number; the first of them is
        // brought into view.
        if (m_layout.lines[i].topic == m_focusedLink) {
            ScrollIntoView(i);
            break;
        }
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void HelpWindow::ScrollIntoView(size_t index)
{
    const auto& lines = m_layout.lines;
    if (LineRect(index).top < 0) {
        ScrollTo(index);
        return;
    }
    size_t first = m_first;
    const int bottom = lines[index].y + lines[index].height;
    // Scrolls down no further than needed for the line's bottom to show, and stops at the line
    // itself if it is taller than the window.
    while (first < index && bottom - (lines[first].y - Margin) > ClientHeight())
        ++first;
    ScrollTo(first);
}

RECT HelpWindow::LineRect(size_t index) const
{
    const Line& line = m_layout.lines[index];
    const int top = line.y - TopOffset();
    // Client coordinates, as wide as the text alone, so a click to the right of a link's words
    // misses it.
    return RECT{line.x, top, line.x + line.width, top + line.height};
}

int HelpWindow::LinkAt(POINT point) const
{
    for (size_t i = m_first; i < m_layout.lines.size(); ++i) {
        if (m_layout.lines[i].topic < 0)
            continue;
        RECT r = LineRect(i);
        // Lines are ordered by y, so once a link starts below the point no later one can hold it.
        if (r.top > point.y)
            break;
        if (PtInRect(&r, point))
            return m_layout.lines[i].topic;
    }
    return -1;
}

// --- Input --------------------------------------------------------------------

void HelpWindow::OnSize() { Relayout(); }

void HelpWindow::OnKeyDown(UINT key)
{
    switch (key) {
    // The test for 0 matters: an unsigned 0 - 1 would become a huge index, and ScrollTo would jump
    // to the end.
    case VK_UP: ScrollTo(m_first > 0 ? m_first - 1 : 0); break;
    case VK_DOWN: ScrollTo(m_first + 1); break;
    case VK_PRIOR: ScrollTo(PageUpFrom(m_first)); break;
    case VK_NEXT: ScrollTo(PageDownFrom(m_first)); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_END: ScrollTo(LastFirst()); break;
    // GetKeyState is negative while the key is held down.
    case VK_TAB: FocusLink(GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
    case VK_RETURN: JumpToTopic(m_focusedLink); break;
    case VK_ESCAPE: DestroyWindow(m_hwnd); break;
    default: break;
    }
}

// `position` counts only for the two thumb codes; the wheel passes 0 with its line steps.
void HelpWindow::OnVScroll(WPARAM code, int position)
{
    switch (code) {
    case SB_LINEUP: ScrollTo(m_first > 0 ? m_first - 1 : 0); break;
    case SB_LINEDOWN: ScrollTo(m_first + 1); break;
    case SB_PAGEUP: ScrollTo(PageUpFrom(m_first)); break;
    case SB_PAGEDOWN: ScrollTo(PageDownFrom(m_first)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(LastFirst()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(LineAtBar(position)); break;
    default: break;
    }
}

void HelpWindow::OnLeftButtonDown(POINT point)
{
    SetFocus(m_hwnd);
    int topic = LinkAt(point);
    if (topic < 0)
        return;
    m_focusedLink = topic;
    JumpToTopic(topic);
    // ScrollTo repaints only when the top line changes, but the focus mark has to move even if the
    // view stays.
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// --- Painting -----------------------------------------------------------------

void HelpWindow::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    const int height = ClientHeight();
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, m_fonts->body);
    for (size_t i = m_first; i < m_layout.lines.size(); ++i) {
        const Line& line = m_layout.lines[i];
        RECT r = LineRect(i);
        // The lines below stand lower still, so painting can stop here.
        if (r.top >= height)
            break;
        if (r.bottom <= paint.rcPaint.top || r.top >= paint.rcPaint.bottom)
            continue;
        SetTextColor(dc, GetSysColor(line.style == Style::Link ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT));
        if (line.bullet) {
            SelectObject(dc, m_fonts->body);
            // The mark hangs in the indent: a bullet text at x 24 has it at 24 - 16 + 4 = 12. The
            // 3 is the mark's length in bytes, not characters.
            TextOut(dc, line.x - Indent + 4, r.top, BulletMark, 3);
        }
        SelectObject(dc, m_fonts->Of(line.style));
        TextOut(dc, line.x, r.top, line.text.data(), int(line.text.size()));
        // Tested for each line, so a link wrapped over several lines gets a rectangle around each.
        if (line.topic >= 0 && line.topic == m_focusedLink && GetFocus() == m_hwnd) {
            RECT focus{r.left - 2, r.top, r.right + 2, r.bottom};
            DrawFocusRect(dc, &focus);
        }
    }
    // Puts the DC's own font back, so none of the window's fonts stays selected after EndPaint.
    SelectObject(dc, oldFont);
    EndPaint(m_hwnd, &paint);
}

} // namespace engine::help
