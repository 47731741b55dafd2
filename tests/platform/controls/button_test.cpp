// The "Button" class: clicks by mouse and by Space, the check states of the
// auto kinds and of option groups, the default button made by BM_SETSTYLE,
// and the faces it paints (raised, pressed, default outline, greyed).

#include "controls_fixture.h"

#include <string>

namespace {

// The tests compare pixels for equality, so these must be the exact colours painted. Grey stands
// both for the shadow line of a pressed face and for a greyed caption.
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF White = Rgb(255, 255, 255);
constexpr COLORREF Grey = Rgb(128, 128, 128);

class ButtonTest : public ControlsTest {
protected:
    // The pixel positions and the points clicked in the tests count on this size of 100 by 30. Two
    // push buttons in one test need different ids, as Clicks also checks the id.
    HWND Push(LONG type = BS_PUSHBUTTON, const char* text = "&Close", int id = 5)
    {
        return Create("Button", text, type, 20, 20, 100, 30, id);
    }
    WORD State(HWND button) { return WORD(SendMessage(button, BM_GETSTATE, 0, 0)); }
    // BM_GETSTATE keeps the check state in its two lowest bits, so the mask leaves only the
    // pressed highlight.
    bool Highlighted(HWND button) { return (State(button) & 0x0004) != 0; }
    LRESULT Check(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }
};

// The mouse: a press takes the capture and the focus; moving out releases the
// face and moving back presses it again; only a release over the button clicks.
TEST_F(ButtonTest, MouseClicksOnlyWhenReleasedOverTheButton)
{
    struct Case {
        const char* name;
        POINT release; // in the button's client coordinates
        // Whether the pointer comes back to the press point, with a Pump of its own, before the
        // release step.
        bool backInside;
        int clicks;
    };
    const Case cases[] = {
        {"release inside", {50, 15}, false, 1},
        {"release outside", {50, 60}, false, 0},
        {"out and back in, release inside", {40, 10}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = Push();
        // Clicks counts over the whole record and every button here has id 5, so each round starts
        // from an empty one.
        m_recorder->Clear();
        POINT down = ScreenOf(button, 50, 15);
        headless::MouseDown(headless::Button::Left, down.x, down.y);
        Pump();
        EXPECT_EQ(GetCapture(), button);
        EXPECT_EQ(GetFocus(), button);
        EXPECT_TRUE(Highlighted(button));

        // This point is 30 pixels below the button but still over the parent, so the button hears
        // of the move only through its capture.
        POINT outside = ScreenOf(button, 50, 60);
        headless::MouseMove(outside.x, outside.y, 0);
        Pump();
        EXPECT_FALSE(Highlighted(button));
        if (c.backInside) {
            headless::MouseMove(down.x, down.y, 0);
            Pump();
            EXPECT_TRUE(Highlighted(button));
        }
        // In the first case the pointer is still outside here; this move brings it back, and move
        // and release are handled in the same Pump.
        POINT up = ScreenOf(button, c.release.x, c.release.y);
        headless::MouseMove(up.x, up.y, 0);
        headless::MouseUp(headless::Button::Left, up.x, up.y);
        Pump();
        EXPECT_EQ(Clicks(button), c.clicks);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_FALSE(Highlighted(button));
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, SpacePressedAndReleasedClicks)
{
    // Keys go to the window with the focus, so the button needs it before the first press.
    HWND button = Push();
    SetFocus(button);
    headless::KeyDown(VK_SPACE);
    headless::KeyDown(VK_SPACE, 0, true); // auto-repeat changes nothing
    Pump();
    EXPECT_TRUE(Highlighted(button));
    EXPECT_EQ(Clicks(button), 0);
    headless::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks(button), 1);
    EXPECT_FALSE(Highlighted(button));

    // The focus going away between press and release cancels the click.
    HWND other = Push(BS_PUSHBUTTON, "Other", 6);
    // Creating a child does not move the focus, so the first button still gets this press. After
    // SetFocus the key-up goes to the other one, and the count stays at the 1 from above.
    headless::KeyDown(VK_SPACE);
    Pump();
    SetFocus(other);
    headless::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks(button), 1);
    EXPECT_FALSE(Highlighted(button));
}

TEST_F(ButtonTest, DisabledButtonDoesNotClick)
{
    // Mouse and Space are both tried before the one count; ClickAt pumps by itself, the key press
    // needs the Pump after it.
    HWND button = Push();
    EnableWindow(button, FALSE);
    ClickAt(button, 50, 15);
    SetFocus(button);
    headless::KeyPress(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks(button), 0);

    // Disabled while held: the press is cancelled, the release clicks nothing.
    EnableWindow(button, TRUE);
    // The Pump after the press lets the button take the capture before it is disabled; without it
    // the press would still be waiting in the queue.
    POINT p = ScreenOf(button, 50, 15);
    headless::MouseDown(headless::Button::Left, p.x, p.y);
    Pump();
    EnableWindow(button, FALSE);
    headless::MouseUp(headless::Button::Left, p.x, p.y);
    Pump();
    EXPECT_EQ(Clicks(button), 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_FALSE(Highlighted(button));
}

TEST_F(ButtonTest, AutoKindsChangeTheirCheckBeforeTheParentHears)
{
    struct Case {
        LONG style;
        // The BM_GETCHECK answer after each click in turn; the length is also the number of clicks
        // made.
        std::vector<LRESULT> checksAfterEachClick;
    };
    // Each kind starts at 0. The plain kinds stay there, since changing them is left to the
    // parent; BS_AUTO3STATE goes 0, 1, 2 and back to 0; an auto option button clicked again stays
    // at 1.
    const Case cases[] = {
        {BS_CHECKBOX, {0, 0}},
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_RADIOBUTTON, {0}},
        {BS_AUTORADIOBUTTON, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND box = Create("Button", "Option", c.style, 20, 20, 150, 20, 9);
        // No check state is -1, so a first click without WM_COMMAND shows. It is not reset between
        // clicks, so in a run like {1, 1} it is the Clicks total after the loop that proves the
        // second notification.
        LRESULT seenInNotification = -1;
        // Takes the place of the fixture's handler. It asks for the check from inside WM_COMMAND,
        // while the button is still in its click, so a check changed only after the notification
        // would be read as the old value.
        m_recorder->handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND)
                seenInNotification = SendMessage(box, BM_GETCHECK, 0, 0);
            return std::nullopt;
        };
        for (size_t i = 0; i < c.checksAfterEachClick.size(); ++i) {
            ClickAt(box, 5, 10);
            EXPECT_EQ(Check(box), c.checksAfterEachClick[i]) << "click " << i;
            EXPECT_EQ(seenInNotification, c.checksAfterEachClick[i]) << "click " << i;
        }
        EXPECT_EQ(Clicks(box), int(c.checksAfterEachClick.size()));
        // The handler holds references to this round's locals, so it has to go before they do.
        m_recorder->handler = nullptr;
        DestroyWindow(box);
        m_recorder->Clear();
    }
}

TEST_F(ButtonTest, SetCheckKeepsToTheStatesOfTheKind)
{
    HWND twoState = Create("Button", "A", BS_CHECKBOX, 0, 0, 80, 20, 1);
    HWND threeState = Create("Button", "B", BS_3STATE, 0, 30, 80, 20, 2);
    HWND push = Push();
    // 2 is beyond a two-state box and ends as 1, the three-state box keeps it, and a push button
    // stays at 0 whatever it is sent.
    SendMessage(twoState, BM_SETCHECK, 2, 0);
    SendMessage(threeState, BM_SETCHECK, 2, 0);
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(Check(twoState), 1);
    EXPECT_EQ(Check(threeState), 2);
    EXPECT_EQ(Check(push), 0);
}

// Clicking an auto option button checks it and clears the others of its
// group, which ends where the next WS_GROUP starts.
TEST_F(ButtonTest, AutoRadioClearsTheRestOfItsGroupOnly)
{
    HWND a = Create("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 1);
    HWND b = Create("Button", "B", BS_AUTORADIOBUTTON, 10, 35, 80, 20, 2);
    HWND manual = Create("Button", "M", BS_RADIOBUTTON, 10, 60, 80, 20, 3);
    HWND c = Create("Button", "C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 85, 80, 20, 4);
    // Both start checked, so a click that clears too much would show in the last two checks.
    SendMessage(manual, BM_SETCHECK, 1, 0);
    SendMessage(c, BM_SETCHECK, 1, 0);

    // The first click sets A to 1; only then does the 0 expected after the click on B prove that
    // it was cleared.
    ClickAt(a, 5, 10);
    ClickAt(b, 5, 10);
    EXPECT_EQ(Check(a), 0);
    EXPECT_EQ(Check(b), 1);
    EXPECT_EQ(Check(manual), 1) << "a plain option button is the parent's to clear";
    EXPECT_EQ(Check(c), 1) << "another group";
}

TEST_F(ButtonTest, DialogCodesTellTheKinds)
{
    struct Case {
        LONG style;
        LRESULT code;
    };
    // The codes are compared whole, so a flag too many fails as well as one missing. A dialog uses
    // them to find the button that Enter presses and to move the default.
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND button = Create("Button", "x", c.style, 0, 0, 50, 20);
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(button);
    }
}

// The top edge of the face tells its state: a highlight line when raised, a
// shadow line when pressed, and the default button's second black outline.
TEST_F(ButtonTest, FacesShowPressedAndDefaultAndSetStyleOnlyInvalidates)
{
    HWND button = Push();
    Pump();
    // The probes share column 50, in the middle of the edge. Row 1 is white when raised, grey when
    // pressed and black for the default button, whose highlight then moves down to row 2.
    EXPECT_EQ(Pixel(button, 50, 1), White);

    SendMessage(button, BM_SETSTATE, TRUE, 0);
    Pump();
    EXPECT_EQ(Pixel(button, 50, 1), Grey);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    Pump();

    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(Pixel(button, 50, 1), White) << "nothing paints before the queue does";
    RECT update;
    // This has to be asked before the Pump, since painting empties the update region.
    EXPECT_TRUE(GetUpdateRect(button, &update, FALSE));
    Pump();
    EXPECT_EQ(Pixel(button, 50, 1), Black);
    EXPECT_EQ(Pixel(button, 50, 2), White);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(Pixel(button, 50, 1), White);

    // The focus adds the dotted rectangle around the caption, and nothing else.
    auto unfocused = Pixels(button);
    SetFocus(button);
    Pump();
    auto focused = Pixels(button);
    EXPECT_NE(focused, unfocused);
    // Row 1 is compared over its whole width: the focus alone must not bring the default button's
    // second outline.
    EXPECT_EQ(focused[1], unfocused[1]);
}

TEST_F(ButtonTest, DisabledCaptionIsGreyedAndNewTextRepaints)
{
    HWND button = Push(BS_PUSHBUTTON, "Close");
    Pump();
    // Counts within columns 5 to 94 and rows 5 to 24, which leaves out the black outline and the
    // edge lines, so only the caption's ink is counted.
    auto countOf = [&](COLORREF colour) {
        int n = 0;
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 95; ++x)
                n += Pixel(button, x, y) == colour;
        return n;
    };
    // The number depends on the font, so it is measured here and only compared with later.
    int blackEnabled = countOf(Black);
    EXPECT_GT(blackEnabled, 0);
    EnableWindow(button, FALSE);
    Pump();
    EXPECT_EQ(countOf(Black), 0);
    EXPECT_GT(countOf(Grey), 0);

    EnableWindow(button, TRUE);
    // Enabling alone would bring back the first count; a higher one can only come from the new
    // text having been painted.
    SetWindowText(button, "A much longer caption");
    Pump();
    EXPECT_GT(countOf(Black), blackEnabled);
}

// Check boxes, option buttons and group boxes paint on the brush their
// parent answers to WM_CTLCOLOR (CTLCOLOR_BTN).
TEST_F(ButtonTest, CheckBoxBackgroundComesFromTheParent)
{
    HBRUSH red = CreateSolidBrush(Rgb(255, 0, 0));
    // Set before the box exists, because its first paint already asks for the brush.
    m_ctlColorBrush = red;
    HWND box = Create("Button", "Check", BS_AUTOCHECKBOX, 20, 20, 150, 20);
    Pump();
    auto requests = ParentMessages(WM_CTLCOLOR);
    ASSERT_FALSE(requests.empty());
    // The lParam of WM_CTLCOLOR holds the control's handle in its low word and the kind of control
    // in its high word.
    EXPECT_EQ(HiWord(requests.back().lParam), CTLCOLOR_BTN);
    EXPECT_EQ(HWND(LoWord(requests.back().lParam)), box);
    // Column 145 of 150 is well past the short caption, so only the background shows there.
    EXPECT_EQ(Pixel(box, 145, 2), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(box, 6, 9), White) << "inside the square";

    SendMessage(box, BM_SETCHECK, 1, 0);
    Pump();
    EXPECT_EQ(Pixel(box, 6, 9), Black) << "the cross";
    // Deleted after the last paint, as the fixture answers each WM_CTLCOLOR to the parent with
    // this brush.
    DeleteObject(red);
}

TEST_F(ButtonTest, GroupBoxLetsClicksThrough)
{
    HWND group = Create("Button", "Group", BS_GROUPBOX, 10, 10, 200, 100, 3);
    // HTTRANSPARENT makes the system look for the window underneath, here the parent, which is why
    // the click below is recorded there.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    m_recorder->Clear();
    ClickAt(group, 100, 50);
    EXPECT_EQ(Clicks(group), 0);
    EXPECT_EQ(m_recorder->Count(m_parent, WM_LBUTTONDOWN), 1);
}

} // namespace
