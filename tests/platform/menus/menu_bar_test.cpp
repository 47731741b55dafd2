// The menu bar and the client area: attaching, removing and changing a bar
// moves the client area's top (WM_NCCALCSIZE, then WM_SIZE when its size
// changed), a bar wraps to more rows when the window is narrow, and a bar
// goes with its window or its menu.

#include "menu_fixture.h"

namespace {

class MenuBar : public MenuTest {
protected:
    int ClientHeight(HWND hwnd)
    {
        RECT r;
        GetClientRect(hwnd, &r);
        return r.bottom;
    }
    int LastSizeHeight(HWND hwnd)
    {
        auto size = rec->Last(hwnd, WM_SIZE);
        return size ? int(HiWord(uint64_t(size->lParam))) : -1;
    }
    // A click on a bar item that is a command chooses it.
    void ClickOn(HWND hwnd, RECT place)
    {
        ClickAt(CenterOf(hwnd, place));
        Pump();
        headless::AdvanceClock(1000); // no double click with the next
    }
    // A sizable, captioned window of 200 outer pixels: 200 - 4 - 20 - 4.
    static constexpr int BareClient = 172;
};

TEST_F(MenuBar, SetMenuAndDrawMenuBarChangeTheClientArea)
{
    HWND w = MakeWindow(0);
    ASSERT_EQ(ClientHeight(w), BareClient);
    HMENU bar = MakeBar();

    struct Step {
        const char* what;
        std::function<void()> change;
        int clientHeight;
        bool sized; // WM_SIZE came
    };
    HMENU extra = CreatePopupMenu();
    AppendMenu(extra, MF_STRING, 1, "x");
    const Step steps[] = {
        {"attach a bar", [&] { EXPECT_TRUE(SetMenu(w, bar)); }, BareClient - 18, true},
        {"an item more, drawn", [&] { AppendMenu(bar, MF_POPUP, extra, "&View"); DrawMenuBar(w); }, BareClient - 18,
         false},
        {"enough items to wrap, drawn",
         [&] {
             for (const char* text : {"&Window", "&Help", "Options", "Tools"})
                 AppendMenu(bar, MF_STRING, 500, text);
             DrawMenuBar(w);
         },
         BareClient - 35, true},
        {"remove the bar", [&] { EXPECT_TRUE(SetMenu(w, 0)); }, BareClient, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        rec->Clear();
        s.change();
        EXPECT_EQ(ClientHeight(w), s.clientHeight);
        EXPECT_EQ(rec->Count(w, WM_SIZE), s.sized ? 1 : 0);
        if (s.sized) {
            EXPECT_GE(rec->Count(w, WM_NCCALCSIZE), 1);
            EXPECT_EQ(LastSizeHeight(w), s.clientHeight);
        }
        RECT outer;
        GetWindowRect(w, &outer);
        EXPECT_EQ(outer.bottom - outer.top, 200) << "the outer window keeps its size";
    }
    EXPECT_EQ(GetMenu(w), 0);
    DestroyMenu(bar);
}

TEST_F(MenuBar, WrapsIntoRowsThatHitTestingAndTheClientAreaAgreeOn)
{
    HMENU bar = CreateMenu();
    WPARAM id = 0;
    for (const char* text : {"&First", "&Second", "&Third", "F&ourth"})
        AppendMenu(bar, MF_STRING, ++id, text);
    HWND narrow = MakeWindow(bar, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 200);
    // Measured: in a window 120 pixels wide no two titles fit on a row.
    constexpr RECT titles[] = {{4, 24, 56, 41}, {4, 41, 76, 58}, {4, 58, 61, 75}, {4, 75, 72, 92}};
    EXPECT_EQ(ClientHeight(narrow), BareClient - (4 * 17 + 1)) << "four rows and the bar's line";
    for (const RECT& title : titles) {
        POINT p = CenterOf(narrow, title);
        EXPECT_EQ(SendMessage(narrow, WM_NCHITTEST, 0, MakeLParam(WORD(p.x), WORD(p.y))), HTMENU);
        ClickOn(narrow, title);
    }
    EXPECT_EQ(Commands(narrow), (std::vector<WPARAM>{1, 2, 3, 4})) << "each row holds the title measured there";
    // Widening the window brings the items back onto one row.
    SetWindowPos(narrow, 0, 0, 0, 600, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ClientHeight(narrow), BareClient - 18);
}

TEST_F(MenuBar, AnEmptyBarTakesNoRoomAndTheHelpItemStandsAtTheRight)
{
    HMENU bar = CreateMenu();
    HWND w = MakeWindow(bar);
    EXPECT_EQ(ClientHeight(w), BareClient) << "a bar with nothing to show";
    AppendMenu(bar, MF_STRING, 1, "&File");
    AppendMenu(bar, MF_STRING | MF_HELP, 2, "&Help");
    DrawMenuBar(w);
    EXPECT_EQ(ClientHeight(w), BareClient - 18);
    // Measured: the help item is pushed to the right end of the bar; after
    // a bar break it starts the second row.
    constexpr RECT file{4, 24, 48, 41}, helpAtTheEnd{244, 24, 296, 41}, helpBelow{4, 41, 56, 58};
    ClickOn(w, helpAtTheEnd);
    ClickOn(w, file);
    ModifyMenu(bar, 1, MF_BYPOSITION | MF_STRING | MF_MENUBARBREAK, 2, "&Help");
    DrawMenuBar(w);
    EXPECT_EQ(ClientHeight(w), BareClient - 35);
    ClickOn(w, helpBelow);
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{2, 1, 2}));
    RemoveMenu(bar, 1, MF_BYPOSITION);
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DrawMenuBar(w);
    EXPECT_EQ(ClientHeight(w), BareClient);
}

TEST_F(MenuBar, TheBarGoesWithItsMenuOrItsWindow)
{
    HMENU bar = MakeBar();
    HMENU file = GetSubMenu(bar, 0);
    HWND w = MakeWindow(bar);
    ASSERT_EQ(GetMenu(w), bar);
    ASSERT_EQ(ClientHeight(w), BareClient - 18);
    // Destroying the bar's menu takes the bar off the window.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenu(w), 0);
    EXPECT_EQ(ClientHeight(w), BareClient);
    EXPECT_EQ(GetMenuItemCount(file), -1);

    // A destroyed window destroys its bar and its control menu.
    HMENU second = MakeBar();
    HWND other = MakeWindow(second);
    HMENU system = GetSystemMenu(other, FALSE);
    ASSERT_NE(system, 0);
    DestroyWindow(other);
    EXPECT_EQ(GetMenuItemCount(second), -1);
    EXPECT_EQ(GetMenuItemCount(system), -1);

    // Only top-level windows have bars; a menu that does not exist is refused.
    HWND child = rec->CreateChild(w, 0, 0, 20, 20);
    HMENU third = MakeBar();
    EXPECT_FALSE(SetMenu(child, third));
    EXPECT_FALSE(SetMenu(w, HMENU(0xBEEF)));
    EXPECT_EQ(GetMenu(child), 0);
    DestroyMenu(third);
}

} // namespace
