/*
 * Runs each edit box test on a headless platform of its own, with a parent window that records
 * what the box reports. SetUp must come first, then CreateEdit, since the input, selection and
 * pixel helpers work on the box it stores. Input helpers pump messages before they return, so a
 * test can check results at once. The window procedures are static and reach the running test
 * through s_current.
 */
#include "edit_fixture.h"

EditTest* EditTest::s_current = nullptr;

void EditTest::SetUp()
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    s_current = this;
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    // A class background may be a system colour's index plus one, which keeps index 0 apart from
    // no brush.
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "EditTestParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_parent = CreateWindow("EditTestParent", "parent", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(m_parent, 0);
    headless::SetNativeFocus(m_parent, true);
    headless::SetClipboardText("");
    Pump();
}

void EditTest::TearDown()
{
    // Messages sent during the shutdown can still find the fixture; the pointer is cleared only
    // afterwards.
    PlatformShutdown();
    s_current = nullptr;
}

HWND EditTest::CreateEdit(LONG style, const char* text, int width, int height, bool fixedFont)
{
    m_edit = CreateWindow("Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, m_parent, EditId, 0,
                          nullptr);
    EXPECT_NE(m_edit, 0);
    HFONT font = fixedFont ? HFONT(GetStockObject(ANSI_FIXED_FONT)) : HFONT(GetStockObject(SYSTEM_FONT));
    if (fixedFont)
        Send(WM_SETFONT, font, TRUE);
    HDC dc = GetDC(m_parent);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SIZE narrow, wide;
    GetTextExtentPoint(dc, "i", 1, &narrow);
    GetTextExtentPoint(dc, "W", 1, &wide);
    SelectObject(dc, old);
    ReleaseDC(m_parent, dc);
    m_lineHeight = metrics.tmHeight;
    // The width of "W" is every column's width only in the fixed font, so column positions are
    // exact only there.
    m_charWidth = wide.cx;
    if (fixedFont) {
        EXPECT_EQ(narrow.cx, wide.cx) << "the fixed stock font is not of fixed pitch";
    }
    Pump();
    // Drops whatever creation reported, so tests see only what they cause.
    TakeNotifications();
    return m_edit;
}

std::string EditTest::TextOf(HWND edit)
{
    LRESULT length = SendMessage(edit, WM_GETTEXTLENGTH, 0, 0);
    // One byte more for the terminating zero: "abc" needs 4, and the resize to the 3 copied
    // removes it again.
    std::string text(size_t(length) + 1, '\0');
    LRESULT copied = SendMessage(edit, WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(copied));
    return text;
}

Selection EditTest::Sel()
{
    // Start and end share one value, 16 bits each: 2 to 5 comes back as 0x00050002. Offsets above
    // 65535 don't fit.
    LRESULT packed = Send(EM_GETSEL);
    return Selection{LoWord(uint64_t(packed)), HiWord(uint64_t(packed))};
}

void EditTest::Focus()
{
    SetFocus(m_edit);
    Pump();
    TakeNotifications();
}

void EditTest::Press(UINT virtualKey, unsigned mods)
{
    headless::KeyPress(virtualKey, mods);
    Pump();
}

void EditTest::Type(const char* utf8)
{
    headless::TypeText(utf8);
    Pump();
}

POINT EditTest::ScreenPointOf(int column, int row)
{
    // A quarter into the character, not half, so a click falls clearly on its left side; half the
    // line height keeps it well inside the row.
    POINT point{MarginX + column * m_charWidth + m_charWidth / 4, MarginY + row * m_lineHeight + m_lineHeight / 2};
    ClientToScreen(m_edit, &point);
    return point;
}

COLORREF EditTest::Pixel(int clientX, int clientY)
{
    POINT point{clientX, clientY};
    MapWindowPoints(m_edit, m_parent, &point, 1);
    return headless::PresentedPixel(m_parent, point.x, point.y);
}

std::vector<int> EditTest::TakeCodes()
{
    std::vector<int> codes;
    for (const Notification& n : TakeNotifications())
        codes.push_back(n.code);
    return codes;
}

void EditTest::FilterCharacters(std::function<bool(BYTE)> drop)
{
    m_drop = std::move(drop);
    // Call once per box: a second call would store FilterProc as the procedure to pass messages on
    // to, and it would call itself.
    m_editProc = SetWindowLong(m_edit, GWL_WNDPROC, WndProcHandle(FilterProc));
}

LRESULT EditTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (s_current && msg == WM_COMMAND) {
        HWND edit = HWND(LoWord(uint64_t(lParam)));
        int code = HiWord(uint64_t(lParam));
        // The text is copied at the moment of the notification, and before m_onNotify runs, since
        // that callback may change the box.
        s_current->m_notifications.push_back({int(wParam), code, TextOf(edit)});
        if (s_current->m_onNotify)
            s_current->m_onNotify(edit, code);
        return 0;
    }
    if (s_current && msg == WM_CTLCOLOR && HiWord(uint64_t(lParam)) == CTLCOLOR_EDIT && s_current->m_ctlColorBrush)
        return s_current->m_ctlColorBrush;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT EditTest::FilterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!s_current)
        return 0;
    // A dropped byte never reaches the box's own procedure; everything else goes on unchanged.
    if (msg == WM_CHAR && s_current->m_drop && s_current->m_drop(BYTE(wParam)))
        return 0;
    return CallWindowProc(s_current->m_editProc, hwnd, msg, wParam, lParam);
}
