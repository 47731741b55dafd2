/*
 * Gives the control tests a recording parent window, ways to act on a control and ways to read
 * back what it did. What controls tell the parent ends in the recorder's list, which
 * ParentMessages filters and Clicks counts; what they paint is read from the presented frame of
 * their top-level window. Painting waits for the queue, so a test pumps between an action and a
 * pixel read, though ClickAt pumps by itself. The free functions reduce rows of pixels to the
 * places that hold ink and measure the system font.
 */
#include "controls_fixture.h"

#include <algorithm>

void ControlsTest::SetUp()
{
    PlatformTest::SetUp();
    m_recorder = std::make_unique<Recorder>(CS_DBLCLKS, HBRUSH(COLOR_BTNFACE + 1));
    m_recorder->handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == m_parent && msg == WM_CTLCOLOR) {
            // Zero is an answer here, unlike nullopt, and it wins over a brush that is also set.
            if (m_ctlColorAnswersZero)
                return 0;
            if (m_ctlColorBrush)
                return m_ctlColorBrush;
        }
        return std::nullopt;
    };
    m_parent = m_recorder->CreateTopLevel(20, 20, 400, 300, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(m_parent, 0);
    Pump();
    // Drops what creating and first painting the parent recorded, so tests count from nothing.
    m_recorder->Clear();
}

void ControlsTest::TearDown()
{
    // The recorder goes last, since the parent was created through it and its handler uses this
    // fixture.
    PlatformTest::TearDown();
    m_recorder.reset();
}

HWND ControlsTest::Create(const char* className, const char* text, LONG style, int x, int y, int width, int height,
                          int id)
{
    HWND hwnd = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                             HMENU(id), 0, nullptr);
    EXPECT_NE(hwnd, 0) << className;
    return hwnd;
}

POINT ControlsTest::ScreenOf(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

COLORREF ControlsTest::Pixel(HWND control, int x, int y)
{
    POINT p = ScreenOf(control, x, y);
    HWND top = control;
    // Stops at WS_CHILD because GetParent of a popup would give its owner. With the parent at (20,
    // 20) and a button at (20, 20) in it, pixel (50, 1) is (90, 41) on the screen and (70, 21) in
    // the frame.
    while (GetWindowLong(top, GWL_STYLE) & WS_CHILD)
        top = GetParent(top);
    RECT outer;
    GetWindowRect(top, &outer);
    return headless::PresentedPixel(top, p.x - outer.left, p.y - outer.top);
}

std::vector<std::vector<COLORREF>> ControlsTest::Pixels(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    std::vector<std::vector<COLORREF>> rows(size_t(client.bottom), std::vector<COLORREF>(size_t(client.right)));
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            rows[size_t(y)][size_t(x)] = Pixel(control, x, y);
    return rows;
}

std::vector<RecordedMessage> ControlsTest::ParentMessages(UINT message)
{
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& m : m_recorder->messages)
        if (m.hwnd == m_parent && m.message == message)
            out.push_back(m);
    return out;
}

int ControlsTest::Clicks(HWND control)
{
    int clicks = 0;
    // WM_COMMAND carries the control's handle in the low word of lParam, the notification in the
    // high word and the id in wParam; all three must match.
    for (const RecordedMessage& m : ParentMessages(WM_COMMAND))
        if (HWND(LoWord(m.lParam)) == control && HiWord(m.lParam) == BN_CLICKED &&
            int(m.wParam) == GetDlgCtrlID(control))
            ++clicks;
    return clicks;
}

void ControlsTest::ClickAt(HWND hwnd, int x, int y)
{
    POINT p = ScreenOf(hwnd, x, y);
    headless::Click(p.x, p.y);
    Pump();
}

std::vector<int> InkLines(const std::vector<std::vector<COLORREF>>& pixels, COLORREF background, int lineHeight)
{
    // Rows come in ascending order, so comparing with the last entry is enough to avoid
    // duplicates. Lines without ink are left out: at height 16, ink on rows 3 and 35 gives {0, 2}.
    std::vector<int> lines;
    for (size_t y = 0; y < pixels.size(); ++y) {
        bool ink = std::any_of(pixels[y].begin(), pixels[y].end(), [&](COLORREF c) { return c != background; });
        int line = int(y) / lineHeight;
        if (ink && (lines.empty() || lines.back() != line))
            lines.push_back(line);
    }
    return lines;
}

std::pair<int, int> InkColumns(const std::vector<std::vector<COLORREF>>& pixels, COLORREF background)
{
    int left = -1, right = -1;
    for (const auto& row : pixels)
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] != background) {
                // A negative left means no ink yet; a plain minimum would stay at -1.
                left = left < 0 ? int(x) : std::min(left, int(x));
                right = std::max(right, int(x));
            }
    return {left, right};
}

namespace {

TEXTMETRIC SystemFontMetrics()
{
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The old font goes back in before the screen's context is released.
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return metrics;
}

} // namespace

int SystemFontHeight() { return SystemFontMetrics().tmHeight; }
int SystemFontAverageWidth() { return SystemFontMetrics().tmAveCharWidth; }
