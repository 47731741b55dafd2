/*
 * Runs each list box test on its own headless platform and parent window, and routes what the
 * lists do back into the running test. The window procedures are static, so they reach the test
 * through s_current, which SetUp sets and TearDown clears. CreateList puts CountingProc in front
 * of each list to count paints, then hands messages on to the procedure it displaced. ParentProc
 * stores notifications until TakeNotifications or TakeCodes empties the record.
 */
#include "listbox_fixture.h"

ListBoxTest* ListBoxTest::s_current = nullptr;

void ListBoxTest::SetUp()
{
    PlatformOptions options;
    options.backend = BackendKind::Headless;
    ASSERT_TRUE(PlatformInit(options));
    s_current = this;
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ListBoxTestParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_parent = CreateWindow("ListBoxTestParent", "parent", WS_POPUP | WS_VISIBLE, 10, 10, 320, 240, 0, 0, 0,
                            nullptr);
    ASSERT_NE(m_parent, 0);
}

void ListBoxTest::TearDown()
{
    // s_current stays set during the shutdown, so a message delivered then still finds the
    // fixture.
    PlatformShutdown();
    s_current = nullptr;
}

HWND ListBoxTest::CreateList(LONG style, int rows, int extraPixels)
{
    int height = rows * SystemFontHeight() + extraPixels;
    m_list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, height, m_parent, ListId, 0,
                          nullptr);
    EXPECT_NE(m_list, 0);
    // The displaced procedure is kept per window, since a test may have several lists alive at
    // once.
    m_listProcs[m_list] = SetWindowLong(m_list, GWL_WNDPROC, WndProcHandle(CountingProc));
    return m_list;
}

void ListBoxTest::Add(std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        Send(LB_ADDSTRING, 0, TextParam(text));
}

std::string ListBoxTest::TextOf(int index)
{
    LRESULT length = Send(LB_GETTEXTLEN, WPARAM(index));
    if (length < 0)
        return "<LB_ERR>";
    // One byte more than the text, for the terminating zero that LB_GETTEXT writes; the resize
    // below drops it.
    std::string text(size_t(length) + 1, '\0');
    Send(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

std::vector<int> ListBoxTest::Selected()
{
    std::vector<int> selected;
    LRESULT count = Send(LB_GETCOUNT);
    for (int i = 0; i < count; ++i)
        if (Send(LB_GETSEL, WPARAM(i)) > 0)
            selected.push_back(i);
    return selected;
}

void ListBoxTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::vector<Notification> ListBoxTest::TakeNotifications()
{
    return std::exchange(m_notifications, {});
}

std::vector<int> ListBoxTest::TakeCodes()
{
    std::vector<int> codes;
    for (const Notification& n : TakeNotifications())
        codes.push_back(n.code);
    return codes;
}

int ListBoxTest::SystemFontHeight()
{
    HDC dc = GetDC(m_parent);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_parent, dc);
    return metrics.tmHeight;
}

LRESULT ListBoxTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (s_current && msg == WM_COMMAND) {
        // The code is read as a signed word so that a negative one such as LBN_ERRSPACE compares
        // equal.
        Notification notification{HWND(LoWord(lParam)), int(wParam), int(SignedHiWord(lParam))};
        s_current->m_notifications.push_back(notification);
        // The callback gets the local copy, because a notification sent from inside it may make
        // the vector reallocate.
        if (s_current->m_onNotify)
            s_current->m_onNotify(notification);
        return 0;
    }
    if (s_current && msg == WM_CTLCOLOR && HiWord(lParam) == CTLCOLOR_LISTBOX) {
        ++s_current->m_ctlColorRequests;
        if (s_current->m_ctlColorBrush)
            return s_current->m_ctlColorBrush;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT ListBoxTest::CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!s_current)
        return 0;
    if (msg == WM_PAINT)
        ++s_current->m_paints[hwnd];
    return CallWindowProc(s_current->m_listProcs[hwnd], hwnd, msg, wParam, lParam);
}
