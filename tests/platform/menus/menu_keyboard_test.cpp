// Menus used from the keyboard: F10 or a lone Alt selects the bar, Alt with
// an access key opens that menu, the arrows move (along the bar, which holds
// the control-menu box too, and into and out of sub-menus), Enter and an
// item's access key choose, Esc closes one level, Alt closes everything.

#include "menu_fixture.h"

#include "user/menus/menu_loop.h"

#include <functional>

namespace {

using platform::user::MenuLoopBarHighlight;
using platform::user::MenuLoopSystemBoxPressed;

// Each test has an active window w that carries the MakeBar menus. The usual pattern is to send
// the opening key, queue the steps with WhenIdle, and then call Pump, which runs the menu loop and
// its steps to the end; the checks after Pump see the finished loop. The bar is attached to w and
// is destroyed with it.
class MenuKeyboard : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        bar = MakeBar();
        file = GetSubMenu(bar, 0);
        edit = GetSubMenu(bar, 1);
        more = GetSubMenu(edit, 2);
        w = MakeWindow(bar);
        // Key input is meant for the active window, so without this the tests would prove nothing
        // about w.
        ASSERT_EQ(GetActiveWindow(), w);
    }
    // Alt is held down while the key is pressed, which tells an access key from the lone Alt that
    // only selects the bar.
    static void AltWith(UINT key)
    {
        headless::KeyDown(VK_MENU, headless::ModAlt);
        headless::KeyPress(key, headless::ModAlt);
        headless::KeyUp(VK_MENU);
    }
    HMENU bar = 0, file = 0, edit = 0, more = 0;
    HWND w = 0;
};

TEST_F(MenuKeyboard, F10OrALoneAltSelectsTheBarAndArrowsAndEnterChoose)
{
    struct Start {
        const char* name;
        std::function<void()> press;
    };
    // Both ways in must lead to the same state, so the same steps and checks follow each of them.
    const Start starts[] = {
        {"F10", [] { headless::KeyPress(VK_F10); }},
        {"a lone Alt", [] {
             headless::KeyDown(VK_MENU, headless::ModAlt);
             headless::KeyUp(VK_MENU);
         }},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        rec->Clear();
        start.press();
        // The highlight starts on File, 0. Right moves it to Edit, 1, and Down opens that menu.
        WhenIdle([this](HWND popup) {
            EXPECT_EQ(popup, 0) << "the bar is selected, no menu open yet";
            EXPECT_EQ(MenuLoopBarHighlight(w), 0);
            headless::KeyPress(VK_RIGHT);
            headless::KeyPress(VK_DOWN);
        });
        // Down moves from Undo to Cut, and Enter chooses it, which gives command 202 below.
        WhenIdle([this](HWND popup) {
            ASSERT_NE(popup, 0);
            EXPECT_EQ(MenuLoopBarHighlight(w), 1);
            EXPECT_EQ(PopupSelection(popup), 0) << "a menu opened from the keyboard selects its first item";
            headless::KeyPress(VK_DOWN);
            headless::KeyPress(VK_RETURN);
        });
        Pump();
        EXPECT_EQ(Commands(w), (std::vector<WPARAM>{202}));
        EXPECT_EQ(rec->Last(w, WM_INITMENUPOPUP)->wParam, edit);
        EXPECT_EQ(MenuLoopBarHighlight(w), -1);
    }
}

TEST_F(MenuKeyboard, AltWithAnAccessKeyOpensThatMenuAndAnItemsAccessKeyChoosesIt)
{
    // A doubled ampersand is a literal one and marks no access key. So "Fish && &Chips" answers to
    // c, and "&&Ampersand" answers neither to a nor to &.
    AppendMenu(edit, MF_STRING, 203, "Fish && &Chips");
    AppendMenu(edit, MF_STRING, 204, "&&Ampersand");
    struct Case {
        const char* typed;
        WPARAM command; // 0: nothing is chosen
    };
    // Case does not matter, so both t and T choose Cut. The key m finds the popup item More, which
    // opens a sub-menu and sends no command.
    const Case cases[] = {{"t", 202}, {"T", 202}, {"c", 203}, {"a", 0}, {"&", 0}, {"m", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rec->Clear();
        // The beep count runs on from case to case, so each one compares with its own starting
        // value.
        const int beeps = headless::BeepCount();
        AltWith('E');
        WhenIdle([&](HWND popup) {
            ASSERT_NE(popup, 0);
            headless::TypeText(c.typed);
        });
        // Only a key that chooses nothing leaves the loop waiting a second time. Queued for the
        // other cases, this step would never run and TearDown would report it.
        if (c.command == 0)
            WhenIdle([&](HWND popup) {
                if (*c.typed == 'm') {
                    EXPECT_NE(PopupSelection(popup), -1) << "'m' opened the sub-menu More";
                    headless::KeyPress(VK_ESCAPE);
                } else {
                    EXPECT_EQ(headless::BeepCount(), beeps + 1) << "no item has that key";
                }
                // Alt ends the loop from whatever level is still open; without it Pump would not
                // come back.
                headless::KeyPress(VK_MENU);
            });
        Pump();
        EXPECT_EQ(rec->Last(w, WM_INITMENUPOPUP)->wParam, *c.typed == 'm' ? WPARAM(more) : WPARAM(edit));
        EXPECT_EQ(Commands(w), c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
        EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1);
    }
    // A key that no bar item has beeps and opens nothing.
    rec->Clear();
    // No step is queued here because the loop must not start at all, as the count of
    // WM_ENTERMENULOOP shows.
    const int beeps = headless::BeepCount();
    AltWith('Q');
    Pump();
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
    EXPECT_EQ(rec->Count(w, WM_ENTERMENULOOP), 0);
}

// A menu opened from the keyboard over a pointer that stands still keeps its
// first item for Enter, however often the desktop reports the pointer where
// it is; only a real move takes the highlight.
TEST_F(MenuKeyboard, APointerThatDoesNotMoveTakesNoHighlightFromTheKeyboard)
{
    // The popup exists only while the loop runs, so a first round opens Edit just to learn where
    // Cut lies on the screen, then leaves. The pointer is put there before the menu is opened
    // again.
    POINT second{};
    AltWith('E');
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        second = CenterOf(popup, places::EditItems[1]);
        headless::KeyPress(VK_MENU);
    });
    Pump();
    headless::MouseMove(second.x, second.y);
    Pump();

    for (bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "the pointer moves" : "the pointer stands still");
        rec->Clear();
        AltWith('E');
        // One pixel is enough for a real move and stays on the same item: Cut covers rows 19 to 37
        // and its middle is 28, so the pointer goes to 29. The selection is checked in the next
        // step, once the loop has handled the report.
        WhenIdle([&](HWND) { headless::MouseMove(second.x, second.y + (moves ? 1 : 0)); });
        WhenIdle([&](HWND popup) {
            EXPECT_EQ(PopupSelection(popup), moves ? 1 : 0);
            headless::KeyPress(VK_RETURN);
        });
        Pump();
        // Enter chooses Cut, 202, if the pointer took the highlight, and Undo, 201, if the
        // keyboard kept it.
        EXPECT_EQ(Commands(w), (std::vector<WPARAM>{moves ? WPARAM(202) : WPARAM(201)}));
    }
}

TEST_F(MenuKeyboard, EscClosesOneLevelAtATime)
{
    AltWith('E');
    // Declared outside the steps so that the later ones can compare their popup with the one the
    // first step saw.
    HWND editPopup = 0;
    WhenIdle([&](HWND popup) {
        editPopup = popup;
        headless::KeyPress(VK_UP); // wraps round to More
        headless::KeyPress(VK_RIGHT);
    });
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, editPopup) << "the sub-menu is open";
        EXPECT_EQ(PopupSelection(popup), 0);
        headless::KeyPress(VK_ESCAPE);
    });
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(popup, editPopup) << "one level closed";
        // Edit still has More, its third item, selected after the sub-menu has closed.
        EXPECT_EQ(PopupSelection(popup), 2);
        headless::KeyPress(VK_ESCAPE);
    });
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(popup, 0) << "the menu closed, its title still selected";
        EXPECT_EQ(MenuLoopBarHighlight(w), 1);
        // With no popup open the loop is still running, and it takes one more Esc to end it.
        EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 0);
        headless::KeyPress(VK_ESCAPE);
    });
    Pump();
    EXPECT_EQ(rec->Count(w, WM_EXITMENULOOP), 1);
    EXPECT_TRUE(Commands(w).empty());
}

TEST_F(MenuKeyboard, TheBarRunsRoundThroughTheControlMenuBox)
{
    headless::KeyPress(VK_F10);
    WhenIdle([&](HWND) {
        // File is the first title, so Left goes to the control-menu box.
        headless::KeyPress(VK_LEFT);
    });
    WhenIdle([&](HWND popup) {
        EXPECT_EQ(popup, 0);
        EXPECT_TRUE(MenuLoopSystemBoxPressed(w));
        // Left from the box wraps to Edit, the last title, and Down opens it.
        headless::KeyPress(VK_LEFT);
        headless::KeyPress(VK_DOWN);
    });
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        EXPECT_EQ(MenuLoopBarHighlight(w), 1) << "left of the box is the last menu";
        headless::KeyPress(VK_RIGHT); // Undo opens nothing: the next menu along, open
    });
    // Edit is the last title, so Right has gone round to the box and opened the control menu.
    WhenIdle([&](HWND popup) {
        ASSERT_NE(popup, 0);
        EXPECT_TRUE(MenuLoopSystemBoxPressed(w));
        headless::KeyPress(VK_MENU); // Alt leaves the menus
    });
    Pump();
    // The control menu was the last to open, so this is its message; the high word of lParam tells
    // it from the bar's menus.
    auto init = rec->Last(w, WM_INITMENUPOPUP);
    EXPECT_EQ(HiWord(uint64_t(init->lParam)), TRUE) << "the control menu says so";
    EXPECT_TRUE(Commands(w).empty());
    // Nothing has been cleared since MakeWindow, so the count covers the whole run, from F10 to
    // the closing Alt.
    EXPECT_TRUE(Commands(w, WM_SYSCOMMAND).size() == 1) << "only the SC_KEYMENU that started it";
}

} // namespace
