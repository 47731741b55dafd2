// Clicking SSCommand buttons as a user does: the mouse (a press and a
// release inside the button), the Space key, and what keeps a button from
// clicking (released outside, disabled, hidden).

#include "threed_fixture.h"

#include <string>

namespace {

// Drives SSCommand buttons with headless mouse and key input and compares the clicks they report.
// Each test makes its buttons through the fixture, sends input at screen points, pumps the
// messages, and then reads TakeClicks, which also empties the record, so later checks see just the
// newer clicks. Input sent directly needs a Pump before its result is read. Several tests also
// check the mouse capture, because a button that kept it after a cancelled press would disturb the
// steps that follow.
TEST_F(ThreeDTest, AClickReportsTheButtonsIndex)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(3);
    Click(buttons[2]);
    Click(buttons[0]);
    Click(buttons[1], 1, 23); // near a corner, still inside
    EXPECT_EQ(TakeClicks(), (std::vector<int>{2, 0, 1}));
}

TEST_F(ThreeDTest, OnlyAReleaseOverTheButtonClicksIt)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(2);
    const engine::ControlRef& button = buttons[0];
    const POINT inside = OnScreen(button, 12, 12);
    const POINT outside = OnScreen(button, 12, 60); // the form below the button
    const POINT neighbour = OnScreen(buttons[1], 12, 12);
    struct Step {
        char what; // d down, m move, u up
        POINT at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> clicks;
    };
    // The cases run on the same two buttons, so each one must end with the mouse up, or the next
    // would start inside an unfinished press.
    const Case cases[] = {
        {"down and up inside", {{'d', inside}, {'u', inside}}, {0}},
        {"released outside", {{'d', inside}, {'m', outside}, {'u', outside}}, {}},
        {"released on the neighbour", {{'d', inside}, {'m', neighbour}, {'u', neighbour}}, {}},
        {"out and back in", {{'d', inside}, {'m', outside}, {'m', inside}, {'u', inside}}, {0}},
        {"pressed elsewhere", {{'d', outside}, {'m', inside}, {'u', inside}}, {}},
    };
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            if (step.what == 'd')
                headless::MouseDown(headless::Button::Left, step.at.x, step.at.y);
            else if (step.what == 'm')
                headless::MouseMove(step.at.x, step.at.y);
            else
                headless::MouseUp(headless::Button::Left, step.at.x, step.at.y);
            // Pumped after each step, so the button handles the press, the move and the release
            // one at a time, as with a real mouse.
            Pump();
        }
        EXPECT_EQ(TakeClicks(), c.clicks) << c.name;
        // Checked for the cancelled presses too: a release outside must still end the capture that
        // the press began.
        EXPECT_EQ(GetCapture(), 0) << c.name;
    }
}

TEST_F(ThreeDTest, EventsComeInTheOrderOfAPushButtons)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(1);
    std::vector<std::string> events;
    // LostFocus is subscribed although it is not expected; the exact comparison below would show
    // it if the click took the focus away. The name is captured by value because the loop variable
    // changes.
    for (const char* name : {"GotFocus", "MouseDown", "MouseUp", "LostFocus"})
        buttons[0].On(name, [&events, name](engine::EventArgs&) { events.push_back(name); });
    onClick = [&events](engine::ControlRef&) { events.push_back("Click"); };
    Click(buttons[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"GotFocus", "MouseDown", "MouseUp", "Click"}));
    EXPECT_EQ(GetFocus(), buttons[0].Window());
}

TEST_F(ThreeDTest, SpaceClicksTheFocusedButtonOnItsRelease)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(3);
    buttons[1].SetFocus();
    headless::KeyDown(VK_SPACE);
    Pump();
    // Holding the key is not yet a click; the index arrives with the release.
    EXPECT_TRUE(TakeClicks().empty());
    headless::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(TakeClicks(), std::vector<int>{1});

    // Held while the focus moves on: no button clicks.
    headless::KeyDown(VK_SPACE);
    // Button 1 must see the key go down before the focus moves. The release then reaches button 2,
    // which never had the press, so neither has a complete pair.
    Pump();
    buttons[2].SetFocus();
    headless::KeyUp(VK_SPACE);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());

    // Other keys do not click.
    headless::KeyPress(VK_RETURN);
    headless::KeyPress('A');
    Pump();
    EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(ThreeDTest, ADisabledButtonDoesNotClick)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(2);
    buttons[1].SetFocus();
    // Disabled while it has the focus, so both ways of clicking are tried on it, the mouse and
    // then Space.
    buttons[1].Set("Enabled", false);
    Click(buttons[1]);
    headless::KeyPress(VK_SPACE);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());

    // Disabled while held down: the release does nothing either.
    buttons[1].Set("Enabled", true);
    POINT p = OnScreen(buttons[1], 12, 12);
    headless::MouseDown(headless::Button::Left, p.x, p.y);
    Pump();
    buttons[1].Set("Enabled", false);
    headless::MouseUp(headless::Button::Left, p.x, p.y);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_EQ(GetCapture(), 0);

    // Enabled again, the button takes a full click, and the result is a single 1: the refused
    // presses left nothing behind to be reported late.
    buttons[1].Set("Enabled", true);
    Click(buttons[1]);
    EXPECT_EQ(TakeClicks(), std::vector<int>{1});
}

TEST_F(ThreeDTest, HiddenAndMovedButtonsClickWhereTheyAre)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(2);
    // Taken before the button moves, since the same point is clicked again later, when the button
    // is elsewhere.
    const POINT oldPlace = OnScreen(buttons[0], 12, 12);
    buttons[0].Set("Visible", false);
    headless::Click(oldPlace.x, oldPlace.y);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());

    // Shown again at 100 pixels from the left, as the tool bar packs its buttons.
    buttons[0].Set("Left", 100 * 15);
    buttons[0].Set("Visible", true);
    Pump();
    RECT r;
    GetWindowRect(buttons[0].Window(), &r);
    // GetWindowRect answers in screen coordinates, while Left counts from the parent's client
    // area, so the corner is converted before it is compared.
    POINT corner{r.left, r.top};
    ScreenToClient(m_parent, &corner);
    EXPECT_EQ(corner.x, 100);
    EXPECT_EQ(r.right - r.left, ButtonPixels);
    headless::Click(oldPlace.x, oldPlace.y);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());
    Click(buttons[0]);
    EXPECT_EQ(TakeClicks(), std::vector<int>{0});

    // Hidden while held down: it lets go of the mouse, and no click follows.
    POINT p = OnScreen(buttons[1], 12, 12);
    headless::MouseDown(headless::Button::Left, p.x, p.y);
    Pump();
    ASSERT_EQ(GetCapture(), buttons[1].Window());
    buttons[1].Set("Visible", false);
    // No Pump comes before this check: hiding the button must release the capture within the Set
    // call itself.
    EXPECT_EQ(GetCapture(), 0);
    // Shown again before the release, so the mouse goes up over a visible button. Only the
    // forgotten press can explain the missing click.
    buttons[1].Set("Visible", true);
    headless::MouseUp(headless::Button::Left, p.x, p.y);
    Pump();
    EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(ThreeDTest, TheClickHandlerMayHideOrDestroyTheButton)
{
    std::vector<engine::ControlRef> buttons = MakeButtons(2);
    onClick = [](engine::ControlRef& clicked) { clicked.Set("Visible", false); };
    Click(buttons[0]);
    // The second click meets a button that its own handler has hidden, so index 0 is recorded
    // once, not twice.
    Click(buttons[0]);
    EXPECT_EQ(TakeClicks(), std::vector<int>{0});
    EXPECT_FALSE(IsWindowVisible(buttons[0].Window()));

    onClick = [this](engine::ControlRef& clicked) { m_engine->DestroyControl(clicked.Handle()); };
    // The window handle is saved first, because the handler destroys the control and the check
    // below still needs a handle to ask about.
    HWND window = buttons[1].Window();
    Click(buttons[1]);
    EXPECT_EQ(TakeClicks(), std::vector<int>{1});
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetCapture(), 0);
}

} // namespace
