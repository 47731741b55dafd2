// TrackPopupMenu: a floating menu at a screen point, aligned as asked and
// kept on the screen, running its own loop until it closes; the chosen
// command arrives afterwards as WM_COMMAND to the owner.

#include "menu_fixture.h"

namespace {

// Runs TrackPopupMenu on menus that belong to no window's bar and checks position, button
// handling, messages and refusals. The call does not return until the menu has closed, so every
// test registers its WhenIdle steps before making it, and one of those steps has to close the menu
// or the call would not come back. A chosen command is only posted, so the tests call Pump
// afterwards before looking for it. The window is made without a menu, which leaves the fixture to
// destroy the bar itself.
class TrackPopup : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        bar = MakeBar();
        file = GetSubMenu(bar, 0);
        w = MakeWindow(0);
    }
    void TearDown() override
    {
        // No window owns this bar, so it is freed here. DestroyMenu takes the sub-menus with it,
        // `file` included, so that handle needs no call of its own.
        DestroyMenu(bar);
        MenuTest::TearDown();
    }
    HMENU bar = 0, file = 0;
    HWND w = 0;
};

TEST_F(TrackPopup, OpensAtThePointAlignedAsAskedAndKeptOnTheScreen)
{
    // The first run opens well inside the screen to learn the menu's size. The expected places
    // below are worked out from that size rather than from fixed numbers.
    RECT first{};
    WhenIdle([&](HWND popup) {
        GetWindowRect(popup, &first);
        headless::KeyPress(VK_ESCAPE);
    });
    ASSERT_TRUE(TrackPopupMenu(file, TPM_LEFTALIGN, 300, 200, 0, w, nullptr));
    EXPECT_EQ(first.left, 300);
    EXPECT_EQ(first.top, 200);
    const int cx = first.right - first.left, cy = first.bottom - first.top;

    struct Case {
        const char* what;
        UINT flags;
        int x, y;
        int left, top;
    };
    // At x 1020 the menu would pass the right edge at 1024, so it shifts left to 1024 - cx. At y
    // 760 it flips instead, its bottom edge meeting the point. Negative coordinates are brought
    // back to 0.
    const Case cases[] = {
        {"centred", TPM_CENTERALIGN, 300, 200, 300 - cx / 2, 200},
        {"right-aligned", TPM_RIGHTALIGN | TPM_RIGHTBUTTON, 300, 200, 300 - cx, 200},
        {"at the right edge", TPM_LEFTALIGN, 1020, 200, 1024 - cx, 200},
        {"at the bottom: above the point", TPM_LEFTALIGN, 300, 760, 300, 760 - cy},
        {"off the top left", TPM_LEFTALIGN, -50, -40, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT r{};
        WhenIdle([&](HWND popup) {
            GetWindowRect(popup, &r);
            headless::KeyPress(VK_ESCAPE);
        });
        EXPECT_TRUE(TrackPopupMenu(file, c.flags, c.x, c.y, 0, w, nullptr));
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        // An unchanged width shows that the menu was moved onto the screen, not cut off at its
        // edge.
        EXPECT_EQ(r.right - r.left, cx);
    }
}

TEST_F(TrackPopup, TheChosenCommandArrivesAsWmCommandOnceItHasReturned)
{
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(GetActiveWindow(), w);
        // Positions count the separator too, so index 3 is Exit, whose id 103 is expected at the
        // end.
        ClickAt(CenterOf(popup, places::FileItems[3])); // Exit
    });
    EXPECT_TRUE(TrackPopupMenu(file, TPM_LEFTALIGN | TPM_LEFTBUTTON, 400, 300, 0, w, nullptr));
    EXPECT_EQ(rec->Count(w, WM_COMMAND), 0) << "the command is posted";
    Pump();
    EXPECT_EQ(MenuMessages(w), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP,
                                                  WM_EXITMENULOOP, WM_COMMAND}));
    // TRUE marks a loop started by TrackPopupMenu; the bar's loop reports FALSE. With no bar
    // involved, WM_INITMENU names the floating menu itself.
    EXPECT_EQ(rec->Last(w, WM_ENTERMENULOOP)->wParam, TRUE);
    EXPECT_EQ(rec->Last(w, WM_INITMENU)->wParam, file);
    EXPECT_EQ(rec->Last(w, WM_INITMENUPOPUP)->lParam, MakeLParam(0, FALSE));
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{103}));
}

TEST_F(TrackPopup, TheRightButtonChoosesOnlyWhenAskedFor)
{
    struct Case {
        UINT flags;
        WPARAM command; // what a right click on New chooses
    };
    const Case cases[] = {{TPM_LEFTBUTTON, 0}, {TPM_RIGHTBUTTON, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Both cases share one window and one recorder, so the messages of the first would
        // otherwise be counted in the second.
        rec->Clear();
        WhenIdle([&](HWND popup) {
            POINT p = CenterOf(popup, places::FileItems[0]); // New
            headless::Click(p.x, p.y, headless::Button::Right);
        });
        // Only the case that chooses nothing needs this step. With TPM_RIGHTBUTTON the first click
        // already closes the menu, and there would be no popup left for it.
        if (!c.command)
            WhenIdle([&](HWND popup) {
                ASSERT_NE(popup, 0) << "a right click on an item does not close the menu";
                headless::KeyPress(VK_ESCAPE);
            });
        headless::AdvanceClock(1000);
        EXPECT_TRUE(TrackPopupMenu(file, c.flags, 400, 300, 0, w, nullptr));
        Pump();
        EXPECT_EQ(Commands(w), c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    }
}

TEST_F(TrackPopup, ClicksInTheGivenRectangleKeepTheMenuOpen)
{
    // In screen coordinates. The click at (110, 110) falls inside and the next step still finds a
    // popup; the one at (250, 250) falls outside and ends the loop without a command.
    RECT keep{0, 0, 120, 120};
    WhenIdle([&](HWND) { headless::Click(110, 110); }); // w's caption, inside `keep`
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        headless::Click(250, 250); // the client area, outside
    });
    EXPECT_TRUE(TrackPopupMenu(file, 0, 400, 300, 0, w, &keep));
    Pump();
    EXPECT_TRUE(Commands(w).empty());
    EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1);
}

TEST_F(TrackPopup, AMenuBreakStartsAColumn)
{
    HMENU columns = CreatePopupMenu();
    AppendMenu(columns, MF_STRING, 1, "One");
    AppendMenu(columns, MF_STRING, 2, "Two");
    AppendMenu(columns, MF_STRING | MF_MENUBREAK, 3, "Three");
    // Measured: One and Two in the first column, Three at the top of the
    // next. The pointer over each place selects its item.
    constexpr RECT items[] = {{1, 1, 64, 19}, {1, 19, 64, 37}, {64, 1, 140, 19}};
    // A move takes effect only after its step has returned, so step i checks the selection made by
    // step i - 1 before moving on. The step after the loop checks the last one. `i` is captured by
    // value because the steps outlive the loop.
    for (int i = 0; i < 3; ++i)
        WhenIdle([&, i](HWND popup) {
            if (i > 0) {
                EXPECT_EQ(PopupSelection(popup), i - 1);
            }
            POINT p = CenterOf(popup, items[i]);
            headless::MouseMove(p.x, p.y);
        });
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(PopupSelection(popup), 2);
        ClickAt(CenterOf(popup, items[2]));
    });
    EXPECT_TRUE(TrackPopupMenu(columns, 0, 300, 300, 0, w, nullptr));
    Pump();
    EXPECT_EQ(Commands(w), (std::vector<WPARAM>{3}));
    DestroyMenu(columns);
}

TEST_F(TrackPopup, RefusesWhatItCannotShow)
{
    HMENU empty = CreatePopupMenu();
    EXPECT_FALSE(TrackPopupMenu(HMENU(0xBEEF), 0, 10, 10, 0, w, nullptr));
    EXPECT_FALSE(TrackPopupMenu(file, 0, 10, 10, 0, HWND(0xBEEF), nullptr));
    // The bad menu and the bad owner are turned down before the loop starts, so neither sends
    // WM_ENTERMENULOOP. The empty menu is refused only after the loop has begun.
    EXPECT_EQ(rec->Count(w, WM_ENTERMENULOOP), 0);
    EXPECT_FALSE(TrackPopupMenu(empty, 0, 10, 10, 0, w, nullptr));
    EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1) << "a loop that began also ends";
    // One menu at a time: not from inside another's loop.
    BOOL nested = TRUE;
    // `nested` starts as TRUE, so the later check fails unless this handler ran during the outer
    // menu's opening and its own call was refused.
    handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP)
            nested = TrackPopupMenu(empty, 0, 10, 10, 0, w, nullptr);
        return std::nullopt;
    };
    WhenIdle([&](HWND) { headless::KeyPress(VK_ESCAPE); });
    EXPECT_TRUE(TrackPopupMenu(file, 0, 10, 10, 0, w, nullptr));
    EXPECT_FALSE(nested);
    DestroyMenu(empty);
}

} // namespace
