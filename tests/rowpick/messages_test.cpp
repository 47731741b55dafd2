// RowPick's window messages: fonts, the list's notifications as Click and
// DblClick, the run-time repaint batching and the design-time picture.

#include "rowpick_fixture.h"

#include <functional>

namespace {

using Events = std::vector<std::string>;

// The height of a row of the list in its font, as the list measures it.
int RowHeight(HWND hwnd, HFONT font)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ kept = SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, kept);
    ReleaseDC(hwnd, dc);
    return metrics.tmHeight;
}

TEST_F(RowPickTest, GetFontAnswersTheFontLastSet)
{
    engine::ControlRef list = MakeList();
    EXPECT_NE(SendToWindow(list, WM_GETFONT), 0) << "the host gives a new control its form's font";
    HFONT font = CreatePointFont("Sans", 20, FW_BOLD, FALSE, FALSE, FALSE);
    SendToWindow(list, WM_SETFONT, font, 0);
    EXPECT_EQ(SendToWindow(list, WM_GETFONT), font);
    DeleteObject(font);
}

// WM_SETFONT without a font keeps the stock system font, and the list gets
// that font too: a list drawn in a big font goes back to the system font's
// rows, so more of them fit and the list scrolls less to show its last item.
TEST_F(RowPickTest, SetFontWithNoneUsesTheSystemFont)
{
    engine::ControlRef list = MakeList();
    for (int i = 0; i < 30; ++i)
        list.AddItem("item " + std::to_string(i));
    HFONT big = CreatePointFont("Sans", 36, FW_NORMAL, FALSE, FALSE, FALSE);
    HFONT system = HFONT(GetStockObject(SYSTEM_FONT));
    ASSERT_GT(RowHeight(list.Window(), big), 2 * RowHeight(list.Window(), system));

    auto topIndexShowingLast = [&] {
        list.Set("ListIndex", 0);
        list.Set("ListIndex", 29);
        return list.Get("TopIndex").AsInteger();
    };
    SendToWindow(list, WM_SETFONT, big, 0);
    int64_t topWithBig = topIndexShowingLast();
    SendToWindow(list, WM_SETFONT, 0, 0);
    EXPECT_EQ(SendToWindow(list, WM_GETFONT), system);
    int64_t topWithSystem = topIndexShowingLast();
    EXPECT_LT(topWithSystem, topWithBig) << "the list did not go back to the system font";
    DeleteObject(big);
}

// The list's WM_COMMAND to its parent comes back to the control: code 1
// raises Click, code 2 DblClick, any other code nothing.
TEST_F(RowPickTest, NotificationsBecomeClickAndDblClickOnly)
{
    engine::ControlRef list = MakeList(0, 0, {"a"});
    struct Case {
        int code;
        Events events;
    };
    const Case cases[] = {
        {LBN_SELCHANGE, {"Click"}}, {LBN_DBLCLK, {"DblClick"}}, {LBN_SELCANCEL, {}},
        {LBN_SETFOCUS, {}},         {LBN_KILLFOCUS, {}},         {LBN_ERRSPACE, {}},
    };
    WORD id = WORD(GetDlgCtrlID(list.Window()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LRESULT answer = SendMessage(m_parent, WM_COMMAND, id, MakeLParam(list.Window(), WORD(c.code)));
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(TakeEvents(), c.events);
    }
}

TEST_F(RowPickTest, FocusNotificationsRaiseNoEvent)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b"});
    list.SetFocus();
    SetFocus(m_parent);
    Pump();
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(RowPickTest, ArrowKeysRaiseClickOncePerMove)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c", "d", "e"});
    std::vector<int64_t> seen; // ListIndex as each Click's handler reads it
    list.On("Click", [&](engine::EventArgs&) { seen.push_back(list.Get("ListIndex").AsInteger()); });
    list.Set("ListIndex", 0);
    list.SetFocus();
    for (int i = 0; i < 3; ++i)
        SendToWindow(list, WM_KEYDOWN, VK_DOWN, 1);
    SendToWindow(list, WM_KEYDOWN, VK_UP, 1);
    Pump();
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3, 2}));
}

// A double click that changes the selection: the first press selects
// (Click), the second press of the pair is the double click (DblClick).
TEST_F(RowPickTest, DoubleClickRaisesClickThenDblClick)
{
    engine::ControlRef list = MakeList(0, 0, {"a", "b", "c"});
    const LPARAM firstRow = MakeLParam(5, 2);
    SendToWindow(list, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
    SendToWindow(list, WM_LBUTTONUP, 0, firstRow);
    SendToWindow(list, WM_LBUTTONDBLCLK, MK_LBUTTON, firstRow);
    SendToWindow(list, WM_LBUTTONUP, 0, firstRow);
    Pump();
    EXPECT_EQ(TakeEvents(), (Events{"Click", "DblClick"}));
    EXPECT_EQ(list.Get("ListIndex").AsInteger(), 0);
}

// Item changes switch the list's redrawing off and invalidate it; the next
// WM_PAINT switches redrawing on. A Click handler that adds a hundred items
// therefore paints the list once, after it returns, with every new item; and
// the list's own later changes paint again.
TEST_F(RowPickTest, HundredAddItemsInAHandlerPaintOnce)
{
    engine::ControlRef list = MakeList();
    list.AddItem("item 0");
    Pump();
    const int before = Paints(list);
    list.On("Click", [&](engine::EventArgs&) {
        for (int i = 1; i <= 100; ++i)
            list.AddItem("item " + std::to_string(i));
    });

    const LPARAM firstRow = MakeLParam(5, 2);
    SendToWindow(list, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
    SendToWindow(list, WM_LBUTTONUP, 0, firstRow);
    EXPECT_EQ(list.Get("ListCount").AsInteger(), 101);
    EXPECT_EQ(Paints(list), before) << "nothing paints before the handler returns";
    Pump();
    EXPECT_EQ(Paints(list), before + 1);

    // Item 0, clicked, shows the selection bar; moving the selection is the
    // list's own change, which it paints only with redrawing back on.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(PixelAt(list, 1, 1), highlight);
    list.Set("ListIndex", 1);
    Pump();
    EXPECT_EQ(Paints(list), before + 2);
    EXPECT_NE(PixelAt(list, 1, 1), highlight);
}

// A refused List write or add-item has already switched redrawing off; it
// switches it back on, so the list shows its later changes.
TEST_F(RowPickTest, RefusedChangesLeaveTheListDrawing)
{
    struct Case {
        const char* name;
        std::function<void(const engine::ControlRef&)> refused;
    };
    const Case cases[] = {
        {"List write out of range", [](const engine::ControlRef& l) { l.Set("List", 9, "x"); }},
        {"add-item out of range", [](const engine::ControlRef& l) { l.AddItem("x", 9); }},
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ControlRef list = MakeList(0, 0, {"a", "b"});
        Pump();
        EXPECT_NE(ErrorOf([&] { c.refused(list); }), 0);
        Pump();
        int paints = Paints(list);
        list.Set("ListIndex", 0);
        Pump();
        EXPECT_GT(Paints(list), paints);
        EXPECT_EQ(PixelAt(list, 1, 1), highlight);
        m_engine->DestroyControl(list.Handle());
    }
}

// --- Design time ----------------------------------------------------------------

class RowPickDesignTest : public RowPickTest {
protected:
    void SetUp() override { Start(HOST_VERSION_300, HOST_MODE_DESIGN); }

    // Whether the control's client area shows exactly `name` in its font at
    // the top-left corner on the window colour, and nothing else.
    ::testing::AssertionResult ShowsOnlyName(const engine::ControlRef& list, const std::string& name)
    {
        HWND hwnd = list.Window();
        RECT client;
        GetClientRect(hwnd, &client);
        const int width = client.right;
        const int height = client.bottom;
        const COLORREF window = GetSysColor(COLOR_WINDOW);

        // The same text drawn by the test into a bitmap of the same size.
        HDC screen = GetDC(hwnd);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ keptBitmap = SelectObject(memory, bitmap);
        HBRUSH brush = CreateSolidBrush(window);
        FillRect(memory, &client, brush);
        DeleteObject(brush);
        SetBkColor(memory, window);
        HGDIOBJ keptFont = SelectObject(memory, HFONT(SendMessage(hwnd, WM_GETFONT, 0, 0)));
        TextOut(memory, 0, 0, name.c_str(), int(name.size()));
        SelectObject(memory, keptFont);

        int differing = 0;
        int ink = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                COLORREF expected = GetPixel(memory, x, y);
                if (expected != window)
                    ++ink;
                if (GetPixel(screen, x, y) != expected)
                    ++differing;
            }
        SelectObject(memory, keptBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(hwnd, screen);
        if (ink == 0)
            return ::testing::AssertionFailure() << "the reference text drew nothing";
        if (differing)
            return ::testing::AssertionFailure() << differing << " pixels differ from \"" << name << "\"";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RowPickDesignTest, ShowsItsNameAndRepaintsItWhenRenamed)
{
    engine::ControlRef list = MakeList();
    Pump();
    EXPECT_TRUE(ShowsOnlyName(list, "RowPick1"));

    const int paints = Paints(list);
    list.Set("Name", "Notes");
    Pump();
    EXPECT_EQ(Paints(list), paints + 1);
    EXPECT_EQ(list.Name(), "Notes");
    EXPECT_TRUE(ShowsOnlyName(list, "Notes"));
}

TEST_F(RowPickDesignTest, NameIsDrawnInTheControlsFont)
{
    engine::ControlRef list = MakeList();
    list.Set("FontSize", 18);
    Pump();
    EXPECT_TRUE(ShowsOnlyName(list, "RowPick1"));
}

TEST_F(RowPickDesignTest, DesignTimePaintLeavesNoHostStringBehind)
{
    engine::ControlRef list = MakeList();
    Pump();
    size_t strings = m_engine->LiveStringCount();
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(list.Window(), nullptr, TRUE);
        Pump();
    }
    EXPECT_EQ(m_engine->LiveStringCount(), strings);
}

} // namespace
