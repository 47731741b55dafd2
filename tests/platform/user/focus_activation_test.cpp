// The focus, activation and enabling of windows.

#include "support/platform_test.h"
#include "support/recorder.h"

#include <vector>

namespace {

// Checks how focus, activation and the enabled state act on each other, by calling the window
// functions or feeding headless input and then reading the messages a Recorder kept. SetUp makes
// one shown top-level window with two children and empties the log, so a test starts with that
// window active and focused. SetFocus, EnableWindow and SetActiveWindow are checked right after
// the call, while clicks and native focus changes are followed by Pump before anything is expected
// of them. The two lists pick the messages of interest out of the log.
const std::vector<UINT> FocusMessages = {WM_SETFOCUS, WM_KILLFOCUS};
const std::vector<UINT> ActivationMessages = {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE};

class FocusAndActivation : public PlatformTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the recorder makes its windows. Pump then delivers what
        // their creation left waiting, and Clear drops it, so the counts in a test start at zero.
        PlatformTest::SetUp();
        rec = std::make_unique<Recorder>();
        top = rec->CreateTopLevel(0, 0, 300, 300);
        a = rec->CreateChild(top, 0, 0, 50, 50, 1);
        b = rec->CreateChild(top, 60, 0, 50, 50, 2);
        Pump();
        rec->Clear();
    }
    std::unique_ptr<Recorder> rec;
    HWND top = 0, a = 0, b = 0;
};

TEST_F(FocusAndActivation, SetFocusTellsBothWindowsWhoTheOtherIs)
{
    EXPECT_EQ(GetFocus(), top) << "the shown window was activated and took the focus";
    EXPECT_EQ(SetFocus(a), top);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // Each message names the other window in wParam: a loses the focus and is told b, b gains it
    // and is told a.
    auto kill = rec->Last(a, WM_KILLFOCUS);
    auto set = rec->Last(b, WM_SETFOCUS);
    ASSERT_TRUE(kill && set);
    EXPECT_EQ(kill->wParam, b);
    EXPECT_EQ(set->wParam, a);
    rec->Clear();
    EXPECT_EQ(SetFocus(b), b) << "the focus window again: nothing is sent";
    EXPECT_TRUE(rec->messages.empty());
}

TEST_F(FocusAndActivation, HiddenOrDisabledWindowsCannotTakeTheFocus)
{
    SetFocus(a);
    // WS_CHILD without WS_VISIBLE makes this child hidden, while b stays visible but disabled, so
    // the two refusals are tested apart.
    HWND hidden = rec->CreateChild(top, 0, 0, 5, 5, 3, WS_CHILD);
    EnableWindow(b, FALSE);
    rec->Clear();
    EXPECT_EQ(SetFocus(hidden), 0);
    EXPECT_EQ(SetFocus(b), 0);
    EXPECT_EQ(GetFocus(), a);
    // A window of 0 makes MessagesOf look at the messages of all windows, so not even a was told
    // of a change.
    EXPECT_TRUE(rec->MessagesOf(0, FocusMessages).empty());
}

TEST_F(FocusAndActivation, FocusMovesAwayFromHiddenAndDestroyedWindows)
{
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetFocus(), top) << "to the parent";
    SetFocus(b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(FocusAndActivation, EnableWindowSendsWmEnableOnlyOnChange)
{
    SetFocus(a);
    EXPECT_FALSE(EnableWindow(a, FALSE)) << "it was enabled";
    EXPECT_EQ(GetFocus(), 0) << "a disabled window loses the focus";
    EXPECT_TRUE(EnableWindow(a, FALSE)) << "it was disabled";
    EXPECT_TRUE(EnableWindow(a, TRUE));
    // Three calls but two messages: the second call disables a window that is already disabled, so
    // it changes nothing and sends nothing. The return value tells whether the window was disabled
    // before the call.
    EXPECT_EQ(rec->Count(a, WM_ENABLE), 2);
    EXPECT_TRUE(IsWindowEnabled(a));
}

TEST_F(FocusAndActivation, ActivationMovesBetweenTopLevelWindowsWithItsMessages)
{
    ASSERT_EQ(GetActiveWindow(), top);
    HWND other = rec->CreateTopLevel(400, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(GetActiveWindow(), other);
    auto deactivate = rec->Last(top, WM_ACTIVATE);
    auto activate = rec->Last(other, WM_ACTIVATE);
    ASSERT_TRUE(deactivate && activate);
    EXPECT_EQ(deactivate->wParam, WA_INACTIVE);
    // The low word of lParam is the other window of the pair: the one being activated for top, the
    // one being left for other.
    EXPECT_EQ(LoWord(uint64_t(deactivate->lParam)), other);
    EXPECT_EQ(activate->wParam, WA_ACTIVE);
    EXPECT_EQ(LoWord(uint64_t(activate->lParam)), top);
    EXPECT_EQ(rec->MessagesOf(other, ActivationMessages), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}))
        << "the program stayed active: no WM_ACTIVATEAPP";
    EXPECT_EQ(GetFocus(), other) << "its default took the focus";
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), other) << "and it came to the top";

    rec->Clear();
    // Taking the native focus from the active window deactivates the whole program, so top hears
    // WM_ACTIVATEAPP too although it was not the active window. Giving the focus back to top sends
    // it again with TRUE.
    headless::SetNativeFocus(other, false);
    Pump();
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(rec->Count(top, WM_ACTIVATEAPP), 1);
    EXPECT_EQ(rec->Last(other, WM_ACTIVATEAPP)->wParam, FALSE);
    headless::SetNativeFocus(top, true);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(rec->Last(top, WM_ACTIVATEAPP)->wParam, TRUE);
}

TEST_F(FocusAndActivation, DestroyingTheActiveWindowActivatesItsOwner)
{
    HWND dialog = rec->CreateTopLevel(10, 10, 100, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, top);
    ASSERT_EQ(GetActiveWindow(), dialog);
    // A new shown window becomes active, so dialog has to be activated again before it is
    // destroyed. With third also there to choose, the result shows that the owner is preferred.
    HWND third = rec->CreateTopLevel(400, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(dialog);
    (void)third;
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), top);
}

TEST_F(FocusAndActivation, ClickOnAnInactiveWindowActivatesIt)
{
    HWND other = rec->CreateTopLevel(400, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    rec->Clear();
    // The point lies in the child, yet the activation goes to its top-level window. The child is
    // asked with WM_MOUSEACTIVATE and still gets the button press that caused it.
    POINT p{10, 10};
    ClientToScreen(a, &p);
    headless::Click(p.x, p.y);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top);
    auto activate = rec->Last(top, WM_ACTIVATE);
    ASSERT_TRUE(activate);
    EXPECT_EQ(activate->wParam, WA_CLICKACTIVE);
    EXPECT_EQ(rec->Count(a, WM_MOUSEACTIVATE), 1);
    EXPECT_EQ(rec->Count(a, WM_LBUTTONDOWN), 1);
}

TEST_F(FocusAndActivation, AWindowDisabledForItsDialogPassesTheActivationOn)
{
    HWND dialog = rec->CreateTopLevel(400, 0, 100, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, top);
    EnableWindow(top, FALSE);
    // Being disabled does not keep a window from being activated by a direct call. The test needs
    // that starting point, so that the click has an activation to pass on to the owned dialog.
    SetActiveWindow(top);
    ASSERT_EQ(GetActiveWindow(), top);
    int beeps = headless::BeepCount();
    POINT p{20, 20};
    ClientToScreen(top, &p);
    headless::Click(p.x, p.y);
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(headless::BeepCount(), beeps + 1);
    EXPECT_EQ(rec->Count(top, WM_LBUTTONDOWN), 0);
    // The same result by another path: the disabled owner is active again, and this time the
    // desktop handing it the focus, not a click, passes the activation to the dialog.
    SetActiveWindow(top);
    headless::SetNativeFocus(top, false);
    headless::SetNativeFocus(top, true);
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
}

// A window that owns nothing, shown while the program's other windows are
// disabled for it (a modal form), keeps the keyboard when the desktop hands
// the focus to one of the disabled ones.
TEST_F(FocusAndActivation, ADisabledWindowTheDesktopFocusesLeavesTheKeyboardWithTheModalOne)
{
    HWND modal = rec->CreateTopLevel(400, 0, 200, 150);
    EnableWindow(top, FALSE);
    SetActiveWindow(modal);
    Pump();
    ASSERT_EQ(GetActiveWindow(), modal);
    headless::SetNativeFocus(top, true);
    Pump();
    EXPECT_EQ(GetActiveWindow(), modal);

    // With nothing else to take it, the disabled window is still activated.
    DestroyWindow(modal);
    Pump();
    headless::SetNativeFocus(top, true);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top);
}

} // namespace
