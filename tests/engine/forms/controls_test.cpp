// The engine's own controls on a form: text box, push button, label,
// picture box and timer, control arrays, and the form's keys.

#include "forms_fixture.h"

#include "engine/number_text.h"
#include "engine/picture.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/user.h"

using engine::EventArgs;
using engine::Form;
using engine::Value;

namespace {

// A dialog shaped like the autosave one: a label, a seconds box, Cancel and OK.
engine::FormLayout DialogLayout()
{
    // Places and sizes are in twips, 15 to a pixel: a client area of 4080 by 1290 is 272 by 86
    // pixels.
    engine::FormLayout layout = MakeForm("frmDialog", 4080, 1290);
    layout.window.border = engine::BorderStyle::FixedSingle;
    // The order of this list is the tab order: Text1, Command2, Command1. Command1 lies to the
    // left of Command2 on the form, so a Tab order taken from the places would differ, and the Tab
    // test below relies on the list.
    layout.controls = {
        MakeControl("Label", "Label1", 120, 75, 3855, 480, {{"Caption", "Seconds:"}}),
        MakeControl("TextBox", "Text1", 1800, 540, 375, 285, {{"Text", "Text1"}}),
        MakeControl("CommandButton", "Command2", 2580, 900, 960, 285, {{"Caption", "Cancel"}, {"Cancel", true}}),
        MakeControl("CommandButton", "Command1", 720, 900, 960, 285, {{"Caption", "OK"}, {"Default", true}}),
    };
    return layout;
}

// Takes a single control only; an element of a control array needs its index as well, as in
// form.Control("Command1", 2).
HWND WindowOf(Form& form, const char* name) { return form.Control(name).Window(); }

} // namespace

TEST_F(FormsTest, TextBoxChangeRunsWheneverTheTextBecomesDifferent)
{
    Form& form = Add(DialogLayout());
    std::vector<std::string> changes;
    // The nesting shows that Change runs inside the Set that caused it. If it were put off until
    // the handler returned, deepest would stay at 1.
    int depth = 0, deepest = 0;
    // The clamp of the seconds box: a value over 60 becomes "60", which
    // changes the text again inside the handler.
    form.On("Text1", "Change", [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        std::string text = form["Text1"].Get("Text").AsString();
        // Recorded before the clamp, so the value typed comes ahead of the value it is cut to:
        // "75", then "60".
        changes.push_back(text);
        // The nested run sees "60", which is not over 60, so the clamp ends after one more level.
        if (engine::Val(text) > 60)
            form["Text1"].Set("Text", "60");
        --depth;
    });
    form.Show();
    Pump();
    EXPECT_TRUE(changes.empty()); // the layout's text is no change

    form["Text1"].Set("Text", "Text1"); // the same text: nothing
    EXPECT_TRUE(changes.empty());
    form["Text1"].Set("Text", "5");
    EXPECT_EQ(changes, (std::vector<std::string>{"5"}));

    changes.clear();
    form["Text1"].SetFocus();
    // The text is "5", so a selection of one character from 0 covers it whole, and the typed 7
    // replaces it instead of joining it.
    form["Text1"].Set("SelStart", 0);
    form["Text1"].Set("SelLength", 1);
    headless::TypeText("7");
    headless::TypeText("5");
    Pump();
    // The 7 passes the clamp. The 5 makes "75", whose handler sets "60" and so brings the third
    // entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"7", "75", "60"}));
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(form["Text1"].Get("Text").AsString(), "60");

    // The same bytes put over the selection, typed or set, leave the text as
    // it was: no Change.
    changes.clear();
    // Selects the 6 of "60"; typing a 6 over it is an edit that ends in the same text.
    form["Text1"].Set("SelStart", 0);
    form["Text1"].Set("SelLength", 1);
    headless::TypeText("6");
    Pump();
    // The typed character took the place of the selection, so both characters have to be selected
    // anew before SelText puts "60" over "60".
    form["Text1"].Set("SelStart", 0);
    form["Text1"].Set("SelLength", 2);
    form["Text1"].Set("SelText", "60");
    EXPECT_TRUE(changes.empty());
    // With the selection replaced, the caret stands after "60", so this inserts a 0 there. The
    // text becomes "600", and the clamp sets it back to "60" within the same call.
    form["Text1"].Set("SelText", "0");
    headless::KeyPress(VK_BACK);
    Pump();
    // Backspace adds no entry: after the clamp has set the whole text there is nothing before the
    // caret to delete. A caret left at the end would have given a third entry, "6".
    EXPECT_EQ(changes, (std::vector<std::string>{"600", "60"}));
}

TEST_F(FormsTest, TextBoxSelectionProperties)
{
    Form& form = Add(DialogLayout());
    form.Show();
    engine::ControlRef box = form["Text1"];
    box.Set("Text", "hello world");
    // SelStart counts characters from 0, so 6 is the "w" of "hello world", and five characters
    // from there make "world".
    box.Set("SelStart", 6);
    box.Set("SelLength", 5);
    EXPECT_EQ(box.Get("SelText").AsString(), "world");
    box.Set("SelText", "there");
    EXPECT_EQ(box.Get("Text").AsString(), "hello there");
    box.Set("SelStart", 0);
    box.Set("SelLength", 99); // beyond the end: to the end
    // "hello there" has 11 characters, so from 0 the length of 99 is cut to 11. The property reads
    // back what is really selected, not what was asked for.
    EXPECT_EQ(box.Get("SelLength").AsInteger(), 11);
    // Tag is kept as text exactly as given, with its leading space; turning it into a number and
    // back would lose that.
    box.Set("Tag", " 3");
    EXPECT_EQ(box.Get("Tag").AsString(), " 3");
    box.Set("Visible", false);
    try {
        box.SetFocus();
        // ADD_FAILURE records the failure without throwing, so the catch below sees only the error
        // raised by SetFocus.
        ADD_FAILURE() << "a hidden box took the focus";
    } catch (const engine::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 5);
    }
}

TEST_F(FormsTest, KeyPressCanDiscardACharacter)
{
    Form& form = Add(DialogLayout());
    form.On("Text1", "KeyPress", [](EventArgs& args) {
        // The reference is what makes the discard work: the engine reads the argument back after
        // the handler, and a change to a copy would let the character through.
        int16_t& key = args.Integer("KeyAscii");
        // 8 is the character that Backspace sends. Without this exception the handler would
        // swallow it, and the Backspace below would leave "123".
        if ((key < '0' || key > '9') && key != 8)
            key = 0;
    });
    form.Show();
    // Clears the layout's "Text1", which would otherwise stand beside the typed digits in the
    // result.
    form["Text1"].Set("Text", "");
    form["Text1"].SetFocus();
    headless::TypeText("a1-b2.3");
    Pump();
    // Of the seven characters typed, the letters, the minus sign and the point are set to 0 and
    // dropped, which leaves 1, 2 and 3 in the order typed.
    EXPECT_EQ(form["Text1"].Get("Text").AsString(), "123");
    headless::KeyPress(VK_BACK);
    Pump();
    EXPECT_EQ(form["Text1"].Get("Text").AsString(), "12");
}

TEST_F(FormsTest, TabMovesAlongTheTabOrderAndRunsGotFocus)
{
    Form& form = Add(DialogLayout());
    std::vector<std::string> focus;
    // The handler keeps its own copy of the name pointer, since the loop variable changes; the
    // string literals it points to last for the whole program.
    for (const char* name : {"Text1", "Command1", "Command2"})
        form.On(name, "GotFocus", [&focus, name] { focus.push_back(name); });
    form.Show();
    Pump();
    // The first control that can take the focus gets it at opening (the label cannot).
    EXPECT_EQ(GetFocus(), WindowOf(form, "Text1"));
    headless::KeyPress(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(form, "Command2"));
    headless::KeyPress(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(form, "Command1"));
    headless::KeyPress(VK_TAB); // round to the first
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(form, "Text1"));
    // Shift+Tab goes backwards, and from the first control it wraps round to the last one,
    // Command1.
    headless::KeyPress(VK_TAB, headless::ModShift);
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(form, "Command1"));
    // One entry for each arrival, the focus given at opening included: the opening, three Tabs and
    // one Shift+Tab make five.
    EXPECT_EQ(focus, (std::vector<std::string>{"Text1", "Command2", "Command1", "Text1", "Command1"}));

    // Hidden, disabled and TabStop-less controls are passed over.
    form["Command2"].Set("Visible", false);
    // The focus is on Command1 now. With Command2 hidden and Text1 no longer a stop, Command1 is
    // the only stop left, so Tab comes round to it again.
    form["Text1"].Set("TabStop", false);
    headless::KeyPress(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(form, "Command1"));
}

TEST_F(FormsTest, EnterAndEscPressTheDefaultAndCancelButtonsBeforeTheBoxSeesThem)
{
    Form& form = Add(DialogLayout());
    std::vector<std::string> log;
    form.On("Command1", "Click", [&] { log.push_back("OK"); });
    form.On("Command2", "Click", [&] { log.push_back("Cancel"); });
    // Arguments can be read by position as well as by name; 0 is the first one, the key's number
    // in both KeyPress and KeyDown.
    form.On("Text1", "KeyPress", [&](EventArgs& args) { log.push_back("KeyPress " + std::to_string(args.Integer(0))); });
    form.On("Text1", "KeyDown", [&](EventArgs& args) { log.push_back("KeyDown " + std::to_string(args.Integer(0))); });
    form.Show();
    Pump();
    ASSERT_EQ(GetFocus(), WindowOf(form, "Text1"));
    headless::KeyPress(VK_RETURN);
    headless::KeyPress(VK_ESCAPE);
    Pump();
    // Text1 has the focus and handlers for both key events, yet neither is in the log: the buttons
    // took the keys before the box got a KeyDown.
    EXPECT_EQ(log, (std::vector<std::string>{"OK", "Cancel"}));

    // Enter on a focused push button presses that one.
    log.clear();
    // Command1 is still the default button here, so this shows that the focused button goes before
    // the default one.
    form["Command2"].SetFocus();
    headless::KeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"Cancel"}));

    // Without default and cancel buttons the keys reach the box.
    log.clear();
    form["Command1"].Set("Default", false);
    form["Command2"].Set("Cancel", false);
    form["Text1"].SetFocus();
    headless::KeyPress(VK_RETURN);
    headless::KeyPress(VK_ESCAPE);
    Pump();
    // Each key gives its KeyDown first and then its KeyPress. Enter and Esc have characters of
    // their own, 13 and 27, so both events report the same number.
    EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 13", "KeyPress 13", "KeyDown 27", "KeyPress 27"}));

    // Making another button the default takes it from the first.
    form["Command1"].Set("Default", true);
    // A form has one default button at a time: setting it here clears the property on Command1,
    // which the next line reads back.
    form["Command2"].Set("Default", true);
    EXPECT_FALSE(form["Command1"].Get("Default").AsBool());
}

TEST_F(FormsTest, KeyDownReportsTheKeyCodeAndTheShiftState)
{
    Form& form = Add(DialogLayout());
    std::vector<std::pair<int, int>> downs;
    form.On("Text1", "KeyDown", [&](EventArgs& args) {
        int key = args.Integer("KeyCode");
        // A held modifier is a key too and can bring a KeyDown of its own. Leaving those out gives
        // one entry for each case, whatever is held with it.
        if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
            downs.emplace_back(key, args.Integer("Shift"));
    });
    form.Show();
    form["Text1"].SetFocus();
    Pump();
    struct Case {
        UINT key;
        unsigned mods;
        // A sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so Shift and Ctrl together give 3.
        int shift;
    };
    const Case cases[] = {
        {'A', 0, 0},
        {'A', headless::ModShift, 1},
        {VK_DELETE, headless::ModCtrl, 2},
        {VK_F2, headless::ModShift | headless::ModCtrl, 3},
        {'Z', headless::ModAlt, 4}, // no access key has it: the box sees it
    };
    std::vector<std::pair<int, int>> expected;
    for (const Case& c : cases) {
        // All the keys are queued before the one Pump below, so the comparison also checks that
        // they arrive in the order they were sent.
        headless::KeyPress(c.key, c.mods);
        expected.emplace_back(int(c.key), c.shift);
    }
    Pump();
    EXPECT_EQ(downs, expected);
}

TEST_F(FormsTest, ButtonClickByMouseAndAccessKeyCaption)
{
    Form& form = Add(DialogLayout());
    int clicks = 0;
    form.On("Command1", "Click", [&] { ++clicks; });
    form.Show();
    form["Command1"].Set("Caption", "&Close");
    // The caption reads back with its ampersand, though that only marks C as the access key.
    EXPECT_EQ(form["Command1"].Get("Caption").AsString(), "&Close");
    // The point is used again for the last click of the test. That works because neither the form
    // nor the button is moved in between.
    POINT at = ScreenPointOf(WindowOf(form, "Command1"), 10, 8);
    headless::Click(at.x, at.y);
    Pump();
    EXPECT_EQ(clicks, 1);
    // Alt and the access key press it from wherever the focus is.
    form["Text1"].SetFocus();
    headless::KeyPress('C', headless::ModAlt);
    Pump();
    EXPECT_EQ(clicks, 2);
    headless::KeyPress('X', headless::ModAlt); // no button has it
    Pump();
    EXPECT_EQ(clicks, 2);

    // A Click that unloads the button's own form.
    form.On("Command1", "Click", [&] { form.Unload(); });
    // The button's window is destroyed while its own click is still being handled. The engine must
    // not touch the button after the handler returns, and an error on the way would show up in
    // m_reported.
    headless::Click(at.x, at.y);
    Pump();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(m_reported.empty());
}

TEST_F(FormsTest, MouseUpReportsTheButtonShiftAndPlaceInTwips)
{
    Form& form = Add(DialogLayout());
    std::vector<std::vector<int>> ups;
    form.On("Text1", "MouseUp", [&](EventArgs& args) {
        ups.push_back({args.Integer("Button"), args.Integer("Shift"), int(args.Long("X")), int(args.Long("Y"))});
    });
    form.Show();
    POINT at = ScreenPointOf(WindowOf(form, "Text1"), 4, 3);
    headless::Click(at.x, at.y, headless::Button::Right);
    headless::Click(at.x, at.y, headless::Button::Left, headless::ModShift);
    Pump();
    ASSERT_EQ(ups.size(), 2u);
    // The right button is 2 and the left one 1. The second click, made with Shift held, also has 1
    // as its shift state.
    EXPECT_EQ(ups[0][0], 2);
    EXPECT_EQ(ups[1][0], 1);
    EXPECT_EQ(ups[1][1], 1);
    POINT client{at.x, at.y};
    ScreenToClient(WindowOf(form, "Text1"), &client);
    // X and Y count from the corner of the box's client area, not of the form or the screen. A
    // click 4 pixels in is reported as 4 * 15 = 60 twips.
    EXPECT_EQ(ups[0][2], client.x * 15);
    EXPECT_EQ(ups[0][3], client.y * 15);
}

TEST_F(FormsTest, TimerTicksUntilItsIntervalIsZero)
{
    engine::FormLayout layout = MakeForm("frmMain");
    layout.controls.push_back(MakeControl("Timer", "Timer1", 0, 0, 0, 0, {{"Interval", 200}}));
    Form& form = Add(layout);
    int ticks = 0;
    form.On("Timer1", "Timer", [&] { ++ticks; });
    form.Show();
    // The timer does have a window of its own, but that window stays hidden while the form is
    // shown.
    EXPECT_FALSE(IsWindowVisible(WindowOf(form, "Timer1")));
    Wait(1000);
    // 1000 / 200 = 5, with the tick that falls due exactly at the end of the wait included.
    EXPECT_EQ(ticks, 5);

    // An interval of 0 stops the timer although Enabled has not been touched.
    form["Timer1"].Set("Interval", 0);
    Wait(1000);
    EXPECT_EQ(ticks, 5);

    form["Timer1"].Set("Interval", 500);
    Wait(400);
    form["Timer1"].Set("Interval", 500); // setting it starts the count again
    Wait(400);
    // 800 ms have passed since the interval became 500, but only 400 since it was last set, so no
    // tick is due. The next 100 ms complete the count.
    EXPECT_EQ(ticks, 5);
    Wait(100);
    EXPECT_EQ(ticks, 6);

    form["Timer1"].Set("Enabled", false);
    Wait(1000);
    EXPECT_EQ(ticks, 6);
    // Enabling starts a whole new interval: the tick comes 500 ms from here, and the time spent
    // disabled does not count towards it.
    form["Timer1"].Set("Enabled", true);
    Wait(500);
    EXPECT_EQ(ticks, 7);

    // The first values outside the range on each side, 0 to 65535, and one far beyond it. A
    // refused value raises error 380 and leaves the former interval, which the check after the
    // loop reads as 500.
    for (int bad : {-1, 65536, 100000}) {
        try {
            form["Timer1"].Set("Interval", bad);
            ADD_FAILURE() << "interval " << bad << " was taken";
        } catch (const engine::RuntimeError& error) {
            EXPECT_EQ(error.Number(), 380) << bad;
        }
    }
    EXPECT_EQ(form["Timer1"].Get("Interval").AsInteger(), 500);
    form["Timer1"].Set("Interval", 65535);
    EXPECT_EQ(form["Timer1"].Get("Interval").AsInteger(), 65535);
}

TEST_F(FormsTest, AControlArrayHasOneHandlerWithTheIndex)
{
    engine::FormLayout layout = MakeForm("frmMain");
    for (int16_t i = 0; i < 3; ++i) {
        // The buttons are 1200 twips apart and 1100 wide, so they do not overlap and a click 10
        // pixels inside one cannot land on its neighbour.
        engine::ControlLayout button =
            MakeControl("CommandButton", "Command1", 1200 * i, 0, 1100, 400, {{"Caption", std::to_string(i)}});
        // The index is what makes the button an element of an array; without it the form would
        // have three controls with the same name.
        button.index = i;
        layout.controls.push_back(button);
    }
    Form& form = Add(layout);
    std::vector<int> clicked;
    form.OnArray("Command1", "Click", [&](int16_t index, EventArgs&) { clicked.push_back(index); });
    form.Show();
    // Clicked out of order, so that the list shows the index of each button and not just a running
    // count of clicks.
    for (int i : {2, 0, 1}) {
        POINT at = ScreenPointOf(form.Control("Command1", int16_t(i)).Window(), 10, 10);
        headless::Click(at.x, at.y);
        Pump();
    }
    EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));
    // The call form with a name and an index reaches one element, as form["..."] does for a single
    // control.
    EXPECT_EQ(form("Command1", 2).Get("Caption").AsString(), "2");
    EXPECT_EQ(form("Command1", 1).Get("Index").AsInteger(), 1);
    EXPECT_FALSE(form.HasControl("Command1")); // the array's name alone names no control
    EXPECT_TRUE(form.HasControl("Command1", 2));
}

TEST_F(FormsTest, APictureBoxHoldsControlsThatHideAndMoveWithIt)
{
    engine::FormLayout layout = MakeForm("frmMain", 4800, 3600);
    // Align 1 docks the box to the top, so the width of 0 given here is replaced by the form's.
    // Without a border, places inside start right at the box's corner.
    layout.controls.push_back(MakeControl("PictureBox", "Picture1", 0, 0, 0, 735,
                                          {{"Align", 1}, {"BackColor", 0xC0C0C0}, {"BorderStyle", 0}}));
    engine::ControlLayout button = MakeControl("CommandButton", "Command1", 360, 360, 375, 375);
    // Makes the box the parent of the button's window, so that 360, 360 counts from the box's
    // corner and the button hides along with the box.
    button.container = "Picture1";
    layout.controls.push_back(button);
    Form& form = Add(layout);
    form.Show();
    Pump();
    HWND box = WindowOf(form, "Picture1");
    HWND inside = WindowOf(form, "Command1");
    EXPECT_EQ(GetParent(inside), box);
    // Docked to the top: the form's whole width, and it follows the form.
    EXPECT_EQ(form["Picture1"].Get("Width").AsInteger(), form.Get("ScaleWidth").AsInteger());
    // 1500 twips are 100 pixels. The box has to follow within this call, since no Pump comes
    // before the check.
    form.Set("Width", form.Get("Width").AsInteger() + 1500);
    EXPECT_EQ(form["Picture1"].Get("Width").AsInteger(), form.Get("ScaleWidth").AsInteger());
    EXPECT_EQ(form["Picture1"].Get("Top").AsInteger(), 0);

    // Places inside are relative to the box.
    POINT before = ScreenPointOf(inside, 0, 0);
    POINT boxCorner = ScreenPointOf(box, 0, 0);
    // 360 twips / 15 = 24 pixels from the corner of the box.
    EXPECT_EQ(before.x - boxCorner.x, 24);
    EXPECT_EQ(before.y - boxCorner.y, 24);
    // The box becomes 25 pixels high, exactly the height of the button, which then has to move to
    // the top to be inside it.
    form["Picture1"].Set("Height", 375);
    form["Command1"].Set("Top", 0);
    EXPECT_EQ(ScreenPointOf(inside, 0, 0).y, boxCorner.y);

    form["Picture1"].Set("Visible", false);
    EXPECT_FALSE(IsWindowVisible(inside));
    EXPECT_TRUE(form["Command1"].Get("Visible").AsBool()); // its own setting stays
    form["Picture1"].Set("Visible", true);
    EXPECT_TRUE(IsWindowVisible(inside));

    // The box's own colour shows where nothing covers it.
    Pump();
    POINT corner = ScreenPointOf(box, 200, 2);
    // PresentedPixel counts from the outer corner of the form's window, frame included, so that
    // corner is taken off the screen point. The point itself, 200 across, is clear of the button,
    // which ends at 24 + 25 = 49.
    RECT outer = headless::NativeRect(form.Window());
    EXPECT_EQ(headless::PresentedPixel(form.Window(), corner.x - outer.left, corner.y - outer.top), 0xC0C0C0u);
}

TEST_F(FormsTest, APictureBoxShowsItsPictureAndFitsToIt)
{
    engine::FormLayout layout = MakeForm("frmAbout", 6045, 2925);
    layout.controls.push_back(MakeControl("PictureBox", "Picture1", 4680, 120, 1275, 1425, {{"AutoSize", true}}));
    Form& form = Add(layout);
    form.Show();
    // An 83 x 93 bitmap, all one colour.
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 83, 93);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 83, 93};
    HBRUSH red = CreateSolidBrush(Rgb(200, 0, 0));
    FillRect(memory, &all, red);
    DeleteObject(red);
    // The bitmap must be out of the memory DC before it is handed on, since a bitmap can be
    // selected into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    {
        // The inner block ends this reference before the count below, so the one picture still
        // alive is held by the box.
        engine::Picture picture = engine::Picture::FromBitmap(bitmap);
        form["Picture1"].Set("Picture", picture);
    }
    // The box holds the picture on its own; the program's reference is gone.
    EXPECT_EQ(engine::LivePictureCount(), 1u);
    // With its one-pixel frame, the box is the picture and two pixels.
    EXPECT_EQ(form["Picture1"].Get("Width").AsInteger(), 85 * 15);
    EXPECT_EQ(form["Picture1"].Get("Height").AsInteger(), 95 * 15);
    Pump();
    HWND box = WindowOf(form, "Picture1");
    RECT outer = headless::NativeRect(form.Window());
    auto pixel = [&](int x, int y) {
        POINT at = ScreenPointOf(box, x, y);
        return headless::PresentedPixel(form.Window(), at.x - outer.left, at.y - outer.top);
    };
    EXPECT_EQ(pixel(0, 0), 0u);                 // the frame
    EXPECT_EQ(pixel(1, 1), Rgb(200, 0, 0));     // the picture inside it
    // The frame takes column 0 and column 84, so the picture covers 1 to 83 across and 1 to 93
    // down. This is its last pixel, and the next one on the diagonal is the frame's corner.
    EXPECT_EQ(pixel(83, 93), Rgb(200, 0, 0));
    EXPECT_EQ(pixel(84, 94), 0u);
    // A second reference to the same bitmap. It keeps the bitmap alive after the box has gone over
    // to the icon, so it must be given up before the count at the end can reach 0.
    engine::Picture read = engine::Picture::Share(HPIC(form["Picture1"].Get("Picture").AsInteger()));
    EXPECT_EQ(read.Info().width, 83);

    // An icon is drawn through its mask: its clear quarter shows the box's colour.
    WriteFile("pin.ico", MakeIco(32, Rgb(0, 128, 0)));
    form["Picture1"].Set("BackColor", Rgb(255, 255, 0));
    form["Picture1"].Set("Picture", engine::LoadPicture(PathOf("pin.ico")));
    Pump();
    // The box fits itself again to each new picture: 32 pixels and the two of the frame make 34.
    // The bitmap's 85 by 95 was also the layout's size, so this is where the box is seen to
    // change.
    EXPECT_EQ(form["Picture1"].Get("Width").AsInteger(), 34 * 15);
    EXPECT_EQ(pixel(4, 4), Rgb(255, 255, 0));
    EXPECT_EQ(pixel(28, 28), Rgb(0, 128, 0));
    form.Unload();
    // Unloading drops the icon the box held, and this drops the bitmap; the count reaches 0 only
    // after both.
    read = engine::Picture();
    EXPECT_EQ(engine::LivePictureCount(), 0u);
}

TEST_F(FormsTest, PrintWritesLinesInTheFontSetBeforeEach)
{
    Form& form = Add(MakeForm("frmAbout", 6045, 2925));
    std::vector<LONG> lineTops;
    form.On("Form", "Paint", [&] {
        // Paint can run more than once, so each run starts the list anew and exactly three places
        // remain.
        lineTops.clear();
        form.Cls();
        // An empty line, whose height depends on the font left by the run before. The first place
        // is taken after it, so that height does not enter into the differences checked below.
        form.Print();
        form.Set("FontBold", true);
        form.Set("FontSize", 12);
        lineTops.push_back(LONG(form.Get("CurrentY").AsInteger()));
        form.Print("  Stick Pad");
        form.Set("FontBold", false);
        form.Set("FontSize", 9);
        lineTops.push_back(LONG(form.Get("CurrentY").AsInteger()));
        // SameLine leaves the place at the end of this text, so CurrentY moves down once for the
        // two calls and not twice.
        form.Print("   Version", engine::PrintEnd::SameLine);
        form.Print(" 2.0");
        lineTops.push_back(LONG(form.Get("CurrentY").AsInteger()));
    });
    form.Show();
    Pump();
    ASSERT_EQ(lineTops.size(), 3u);
    form.Set("FontSize", 9);
    // Even an empty string has the height of one line, which makes it usable as the line height of
    // the current font.
    const LONG regular = form.TextHeight("");
    form.Set("FontBold", true);
    form.Set("FontSize", 12);
    const LONG large = form.TextHeight("A");
    EXPECT_GT(large, regular);
    EXPECT_EQ(form.TextHeight("a\r\nb"), 2 * large);
    // CurrentY moves by the height of the font in use when the line is printed, here 12 point
    // bold, not by that of the font set afterwards.
    EXPECT_EQ(lineTops[1] - lineTops[0], large);
    EXPECT_EQ(lineTops[2] - lineTops[1], regular); // "Version" and " 2.0" on one line

    // The title line holds dark text pixels; below the last line nothing is drawn.
    RECT outer = headless::NativeRect(form.Window());
    POINT origin = ScreenPointOf(form.Window(), 0, 0);
    auto darkIn = [&](LONG fromTwips, LONG toTwips) {
        int dark = 0;
        // The places are in twips and the rows in pixels, so both ends are divided by 15; the end
        // row itself is not looked at.
        for (int y = int(fromTwips / 15); y < int(toTwips / 15); ++y)
            for (int x = 0; x < 200; ++x) {
                COLORREF c = headless::PresentedPixel(form.Window(), origin.x - outer.left + x, origin.y - outer.top + y);
                // All three channels have to be under 100, so neither the background nor the pale
                // edges of letters count as text.
                dark += (RedOf(c) < 100 && GreenOf(c) < 100 && BlueOf(c) < 100) ? 1 : 0;
            }
        return dark;
    };
    EXPECT_GT(darkIn(lineTops[0], lineTops[1]), 20);
    EXPECT_EQ(darkIn(lineTops[2], lineTops[2] + 600), 0);
}

TEST_F(FormsTest, ALabelShowsItsCaptionAndFitsItsText)
{
    engine::FormLayout layout = MakeForm("frmMain");
    layout.controls.push_back(MakeControl("Label", "Label1", 120, 120, 3000, 255,
                                          {{"Caption", "Automatically save text every n seconds"}}));
    Form& form = Add(layout);
    form.Show();
    EXPECT_EQ(form["Label1"].Get("Caption").AsString(), "Automatically save text every n seconds");
    form["Label1"].Set("Width", 900); // narrower than the text: it wraps
    form["Label1"].Set("WordWrap", true);
    // With WordWrap already on, AutoSize fits the height alone: the width stays at 900 twips, 60
    // pixels, and the caption breaks into more than two lines.
    form["Label1"].Set("AutoSize", true);
    EXPECT_EQ(form["Label1"].Get("Width").AsInteger(), 900);
    EXPECT_GT(form["Label1"].Get("Height").AsInteger(), 2 * form.TextHeight("A"));
}

TEST_F(FormsTest, ATextBoxOverSixtyFourKilobytesReadsAndEditsWhole)
{
    // A long note: its text and a selection past 65,535 bytes must come back
    // exactly, or a save or a cut would lose or damage the note's end.
    engine::FormLayout layout = MakeForm("frmLong", 3000, 3000);
    layout.controls = {MakeControl("TextBox", "Text1", 0, 0, 3000, 3000, {{"MultiLine", true}})};
    Form& form = Add(layout);
    form.Show();
    engine::ControlRef box = form["Text1"];
    std::string note;
    // Numbering the lines makes the text differ from place to place, so a read from a wrong offset
    // cannot match by chance.
    for (int i = 0; note.size() < 100000; ++i)
        note += "line " + std::to_string(i) + "\r\n";
    box.Set("Text", note);
    EXPECT_EQ(box.Get("Text").AsString(), note);

    // Past 65,535 on purpose: cut to 16 bits, 90000 would become 24464 and select a different part
    // of the note.
    const size_t start = 90000;
    box.Set("SelStart", int32_t(start));
    box.Set("SelLength", 5);
    EXPECT_EQ(box.Get("SelStart").AsInteger(), int32_t(start));
    EXPECT_EQ(box.Get("SelText").AsString(), note.substr(start, 5));
    box.Set("SelText", "XY");
    // Two bytes replace five, so everything after the selection moves up by three and must still
    // be complete to the end.
    EXPECT_EQ(box.Get("Text").AsString(), note.substr(0, start) + "XY" + note.substr(start + 5));
}
