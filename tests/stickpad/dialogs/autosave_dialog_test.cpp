// The autosave dialog as the user works it: what the seconds box shows when
// it gets the focus, the keys it takes, the clamp to 0..60, and what OK and
// the three ways of cancelling do to the main window's timer and to
// TimerSeconds in the settings file.

#include "dialog_fixture.h"

#include "stick_pad.h"

#include "engine/runtime.h"
#include "platform/headless.h"

#include <filesystem>

namespace {

constexpr const char* Autosave = "frmAutosave";

class AutosaveDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Start();
    }
    // Opens the dialog through the program's own Autosave call instead of by form name alone, so
    // whatever that call does around the dialog is tested too.
    void Open(std::vector<Step> steps) { RunModal(Autosave, [] { stickpad::Autosave(); }, std::move(steps)); }

    // Looked up anew on each use, because the dialog is unloaded when it closes and a kept
    // reference would belong to an earlier opening.
    engine::ControlRef Box() { return Dialog(Autosave)["Text1"]; }
    std::string BoxText() { return Box().Get("Text").AsString(); }
    // In milliseconds, while the box and the settings file hold seconds: 2000 here is "2" there.
    int64_t Interval() { return Main()["Timer1"].Get("Interval").AsInteger(); }
    // Returns a step that clicks OK and does not click by itself. Pass Ok() where a step is
    // wanted; inside another step, Ok()() clicks at once.
    Step Ok()
    {
        return [this] { ClickOn("Command1"); };
    }
    void ClickOn(const char* button)
    {
        // A point just inside the button's top left corner, turned into screen coordinates for the
        // simulated mouse. It must stay within the button, which is only 19 pixels high.
        POINT at{10, 5};
        ClientToScreen(Dialog(Autosave)[button].Window(), &at);
        headless::Click(at.x, at.y);
    }
    // The text and the selection of the seconds box.
    void ExpectAllSelected(const std::string& text)
    {
        EXPECT_EQ(BoxText(), text);
        EXPECT_EQ(Box().Get("SelStart").AsInteger(), 0);
        EXPECT_EQ(Box().Get("SelLength").AsInteger(), int64_t(text.size()));
    }
};

TEST_F(AutosaveDialogTest, OpensWithTheTimersSecondsSelectedAndOkPutsTheTypedValueInForce)
{
    // The expectations below rest on this starting value: the box shows "2" because the timer runs
    // at 2000.
    ASSERT_EQ(Interval(), 2000);
    Open({
        [&] {
            ExpectAllSelected("2");
            HWND dialog = Dialog(Autosave).Window();
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_FALSE(IsWindowEnabled(MainWindow())) << "the main window takes input under the dialog";
            // Its client area at 2715, 2910 twips, 272 x 86 pixels.
            RECT client = ClientOnScreen(dialog);
            // At 15 twips to the pixel, 2715 / 15 = 181 and 2910 / 15 = 194.
            EXPECT_EQ(client.left, 181);
            EXPECT_EQ(client.top, 194);
            EXPECT_EQ(client.right - client.left, 272);
            EXPECT_EQ(client.bottom - client.top, 86);
            // OK on the left half of the bottom edge, Cancel on the right half.
            RECT ok = PlaceInParent(Dialog(Autosave)["Command1"].Window());
            RECT cancel = PlaceInParent(Dialog(Autosave)["Command2"].Window());
            EXPECT_EQ(ok.left, 0);
            // Half of the client width, 272 / 2 = 136, where Cancel then begins. Both buttons have
            // their top at 86 - 19 = 67.
            EXPECT_EQ(ok.right, 136);
            EXPECT_EQ(ok.bottom, 86);
            EXPECT_EQ(ok.bottom - ok.top, 19);
            EXPECT_EQ(cancel.left, 136);
            EXPECT_EQ(cancel.right, 272);
            EXPECT_EQ(cancel.top, ok.top);
            // The whole text is selected, so the typed digit replaces the "2" and the box holds
            // "5", not "25".
            headless::TypeText("5");
        },
        [&] {
            EXPECT_EQ(BoxText(), "5");
            EXPECT_EQ(Interval(), 2000) << "typing alone changes the timer";
            headless::KeyPress(VK_RETURN);
        },
    });
    EXPECT_EQ(Interval(), 5000);
    EXPECT_EQ(IniValue("Settings", "TimerSeconds"), "5");
    EXPECT_TRUE(IsWindowEnabled(MainWindow()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AutosaveDialogTest, AFractionalIntervalShowsItsFraction)
{
    // Set on the timer directly, since the box takes no decimal point from the keyboard. The
    // dialog then has to turn 2500 milliseconds into "2.5".
    Main()["Timer1"].Set("Interval", 2500);
    Open({[&] {
        ExpectAllSelected("2.5");
        headless::KeyPress(VK_ESCAPE);
    }});
    EXPECT_EQ(Interval(), 2500);
}

// What the box holds after the keys, and what OK then puts on the timer and
// in the settings file.
struct TypedCase {
    const char* name;
    std::vector<const char*> typed; // "\b" is the Backspace key
    // Expected twice: as the text in the box before OK, and as the value of TimerSeconds after it.
    const char* shown;
    int64_t interval;
    int beeps;
};

class TypedValues : public AutosaveDialogTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValues, AreClampedAndWrittenAsTyped)
{
    const TypedCase& c = GetParam();
    // The count runs on from test to test, so only the difference over this run is compared.
    const int beepsBefore = headless::BeepCount();
    std::vector<Step> steps;
    for (const char* typed : c.typed) {
        // Each entry becomes a step of its own, so the box deals with one key before the next
        // arrives. The pointer is captured by value because the loop variable changes.
        steps.push_back([typed] {
            if (std::string(typed) == "\b")
                headless::KeyPress(VK_BACK);
            else
                headless::TypeText(typed);
        });
    }
    steps.push_back([&] {
        EXPECT_EQ(BoxText(), c.shown);
        Ok()();
    });
    Open(std::move(steps));
    // The timer gets the number and the file gets the text: "05" runs the timer at 5000 but is
    // written as "05".
    EXPECT_EQ(Interval(), c.interval);
    EXPECT_EQ(IniValue("Settings", "TimerSeconds"), c.shown);
    EXPECT_EQ(headless::BeepCount() - beepsBefore, c.beeps);
}

// The first key works on the selected "2". "7" and "5" make 75, which is cut to 60 with one beep;
// a lone Backspace removes the "2" and leaves an empty box, which gives interval 0. Refused keys
// such as "a" and "-" are dropped without a beep, so 1 and 5 remain as "15".
INSTANTIATE_TEST_SUITE_P(
    SecondsBox, TypedValues,
    ::testing::Values(TypedCase{"AboveSixtyBecomesSixtyWithABeep", {"7", "5"}, "60", 60000, 1},
                      TypedCase{"SixtyItselfStays", {"6", "0"}, "60", 60000, 0},
                      TypedCase{"LettersMinusAndPointAreNotTaken", {"a", "-", "1", ".", "5", "x"}, "15", 15000, 0},
                      TypedCase{"BackspaceDeletes", {"1", "2", "\b"}, "1", 1000, 0},
                      TypedCase{"ALeadingZeroIsWrittenAsTyped", {"0", "5"}, "05", 5000, 0},
                      TypedCase{"AnEmptyBoxStopsTheTimer", {"\b"}, "", 0, 0},
                      TypedCase{"ZeroStopsTheTimer", {"0"}, "0", 0, 0}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Text that reaches the box by the clipboard rather than the keys.
struct PastedCase {
    const char* name;
    const char* clipboard;
    // The key and its modifiers are pressed once on the freshly opened box, whose "2" is selected,
    // so a paste replaces it.
    UINT key;
    unsigned mods;
    const char* shown;
    int64_t interval;
};

class PastedValues : public AutosaveDialogTest, public ::testing::WithParamInterface<PastedCase> {};

TEST_P(PastedValues, AreClampedButNotFiltered)
{
    const PastedCase& c = GetParam();
    // Filled before the dialog opens, so the first step can paste at once.
    headless::SetClipboardText(c.clipboard);
    Open({
        [&] { headless::KeyPress(c.key, c.mods); },
        [&] {
            EXPECT_EQ(BoxText(), c.shown);
            Ok()();
        },
    });
    EXPECT_EQ(Interval(), c.interval);
    EXPECT_EQ(IniValue("Settings", "TimerSeconds"), c.shown);
}

// The clamp still applies to pasted text, as "-3" becomes "0" and "600" becomes "60", but the key
// filter does not: "abc" stays in the box and counts as 0, and "2.5" gives 2500 although its point
// could not be typed.
INSTANTIATE_TEST_SUITE_P(
    SecondsBox, PastedValues,
    ::testing::Values(PastedCase{"ANegativeNumberBecomesZero", "-3", VK_INSERT, headless::ModShift, "0", 0},
                      PastedCase{"LettersStayAndStopTheTimer", "abc", VK_INSERT, headless::ModShift, "abc", 0},
                      PastedCase{"AFractionCounts", "2.5", VK_INSERT, headless::ModShift, "2.5", 2500},
                      PastedCase{"ANumberAboveSixtyBecomesSixty", "600", VK_INSERT, headless::ModShift, "60", 60000},
                      // Ctrl+V arrives as a control character, which the box never gets.
                      PastedCase{"CtrlVDoesNothing", "7", 'V', headless::ModCtrl, "2", 2000},
                      PastedCase{"CtrlXDoesNothing", "7", 'X', headless::ModCtrl, "2", 2000}),
    [](const ::testing::TestParamInfo<PastedCase>& info) { return std::string(info.param.name); });

// The box is filled from the timer each time it gets the focus, not just on opening. A typed value
// that OK has not put in force is lost when the focus leaves and returns: "9" becomes "2" again.
TEST_F(AutosaveDialogTest, TheFocusComingBackReloadsTheBoxFromTheTimer)
{
    Open({
        [&] { headless::TypeText("9"); },
        [&] {
            EXPECT_EQ(BoxText(), "9");
            headless::KeyPress(VK_TAB);
        },
        [&] {
            // Tab goes from the box to Cancel, so Shift+Tab leads straight back to the box.
            EXPECT_EQ(GetFocus(), Dialog(Autosave)["Command2"].Window());
            headless::KeyPress(VK_TAB, headless::ModShift);
        },
        [&] {
            EXPECT_EQ(GetFocus(), Box().Window());
            ExpectAllSelected("2");
            headless::KeyPress(VK_ESCAPE);
        },
    });
    EXPECT_EQ(Interval(), 2000);
}

// Each way of leaving without OK, after typing a new value.
enum class Leave { CancelButton, EscKey, ControlMenuClose };

class Cancelling : public AutosaveDialogTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(Cancelling, ChangesNothingAndTheNextOpeningStartsAfresh)
{
    // The lower-case key and the space after the equals sign matter: the file is compared as whole
    // text afterwards, so a rewrite that kept the value but changed the form would show.
    WriteIni("[Settings]\ntimerseconds= 2\n");
    const std::string iniBefore = ReadFile("stickpad.ini");
    Open({
        [&] { headless::TypeText("7"); },
        [&] {
            EXPECT_EQ(BoxText(), "7");
            switch (GetParam()) {
            case Leave::CancelButton: ClickOn("Command2"); break;
            case Leave::EscKey: headless::KeyPress(VK_ESCAPE); break;
            case Leave::ControlMenuClose:
                // The command that Close on the control menu gives. It is posted, not sent, so
                // this step returns before the dialog acts on it.
                PostMessage(Dialog(Autosave).Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
        },
    });
    EXPECT_EQ(Interval(), 2000);
    // The typed "7" must reach neither the timer nor the file, whichever way the dialog was left.
    EXPECT_EQ(ReadFile("stickpad.ini"), iniBefore);
    EXPECT_TRUE(IsWindowEnabled(MainWindow()));
    // Unloaded: the next opening has the layout's places and the timer's value again.
    Open({[&] {
        ExpectAllSelected("2");
        EXPECT_EQ(PlaceInParent(Dialog(Autosave)["Command1"].Window()).left, 0);
        headless::KeyPress(VK_ESCAPE);
    }});
}

INSTANTIATE_TEST_SUITE_P(Autosave, Cancelling,
                         ::testing::Values(Leave::CancelButton, Leave::EscKey, Leave::ControlMenuClose));

// The pin is lifted while the dialog is open and put back when it closes, so the test looks at the
// main window before, during and after.
TEST_F(AutosaveDialogTest, APinnedMainWindowLetsTheDialogToTheFrontAndIsPinnedAgainAfterIt)
{
    headless::SetTopmostSupported(true);
    stickpad::StayOnTop();
    Pump();
    ASSERT_TRUE(headless::IsNativeTopmost(MainWindow()));
    Open({[&] {
        EXPECT_FALSE(headless::IsNativeTopmost(MainWindow()));
        // The dialog is the highest window in its stacking order, so the main window cannot cover
        // it.
        EXPECT_EQ(GetWindow(Dialog(Autosave).Window(), GW_HWNDFIRST), Dialog(Autosave).Window());
        headless::KeyPress(VK_ESCAPE);
    }});
    EXPECT_TRUE(headless::IsNativeTopmost(MainWindow()));
}

TEST_F(AutosaveDialogTest, OkStillClosesWhenTheSettingsFileCannotBeWritten)
{
    // A folder where the settings file should be: the write fails.
    std::filesystem::remove(PathOf("stickpad.ini"));
    // The old file was removed first because a folder cannot be created under a name that a file
    // still holds.
    std::filesystem::create_directory(PathOf("stickpad.ini"));
    Open({
        [&] { headless::TypeText("9"); },
        Ok(),
    });
    // The typed "9" counts as 9000 milliseconds even though it could not be saved. The user is
    // told of the failed write, and Open returning shows that the dialog closed.
    EXPECT_EQ(Interval(), 9000) << "the new interval stays in force";
    EXPECT_TRUE(BoxShown("Error updating INI file!"));
}

} // namespace
