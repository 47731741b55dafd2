// Forms: the order of their events through load, show and unload; closing by
// every means; modal show; the window built from the layout.

#include "forms_fixture.h"

#include "engine/error_numbers.h"
#include "platform/headless.h"
#include "platform/user.h"

using engine::EventArgs;
using engine::Form;
using engine::ShowMode;

namespace {

// Records the form's events in order.
void Trace(Form& form, std::vector<std::string>& log, int16_t cancel = 0)
{
    // The handlers hold references to the log and the form, so both must live as long as events
    // can run. The event name is a pointer to a literal, copied into each handler.
    for (const char* event : {"Load", "Resize", "Activate", "Deactivate", "Paint"})
        form.On("Form", event, [&log, event, &form] { log.push_back(form.Name() + "." + event); });
    // Unload has a handler of its own because it also answers through Cancel: 0 lets the form go,
    // and any other value asks to keep it.
    form.On("Form", "Unload", [&log, &form, cancel](EventArgs& args) {
        log.push_back(form.Name() + ".Unload");
        args.Integer("Cancel") = cancel;
    });
}

// Drops events whose number or moment a test does not fix. The dot in the match keeps "Load" from
// also removing "Unload". The log comes in by value, so the caller's stays whole.
std::vector<std::string> Without(std::vector<std::string> log, const std::string& event)
{
    std::erase_if(log, [&](const std::string& entry) { return entry.ends_with("." + event); });
    return log;
}

} // namespace

TEST_F(FormsTest, LoadShowUnloadRunTheirEventsInOrder)
{
    Form& form = Add(MakeForm("frmMain"));
    std::vector<std::string> log;
    Trace(form, log);

    // Load on its own runs the Load event and leaves the form hidden; Resize, Activate and Paint
    // wait for Show.
    form.Load();
    EXPECT_EQ(log, (std::vector<std::string>{"frmMain.Load"}));
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.IsVisible());

    form.Show();
    Pump();
    EXPECT_TRUE(form.IsVisible());
    // Resize runs once for the first show, then the window activates and paints.
    EXPECT_EQ(Without(log, "Deactivate"),
              (std::vector<std::string>{"frmMain.Load", "frmMain.Resize", "frmMain.Activate", "frmMain.Paint"}));

    log.clear();
    form.Show(); // showing a shown form loads nothing and resizes nothing
    form.Unload();
    EXPECT_EQ(Without(log, "Deactivate"), (std::vector<std::string>{"frmMain.Unload"}));
    EXPECT_FALSE(form.IsLoaded());
    // An unloaded form has no window, and its handle reads 0 until the next load makes a new one.
    EXPECT_EQ(form.Window(), 0);

    log.clear();
    form.Unload(); // not loaded: nothing at all
    EXPECT_TRUE(log.empty());

    // Trace is not called again, yet the events are logged: handlers belong to the Form and
    // outlast its window.
    form.Show(); // a new load: Load and the first-show Resize again
    EXPECT_EQ(Without(Without(log, "Activate"), "Paint"), (std::vector<std::string>{"frmMain.Load", "frmMain.Resize"}));
}

TEST_F(FormsTest, ResizeRunsOnEverySizeChangeWhileShownOnly)
{
    Form& form = Add(MakeForm("frmMain"));
    int resizes = 0;
    form.On("Form", "Resize", [&] { ++resizes; });
    // The new width is in place before the first show, so it comes under the single Resize of that
    // show.
    form.On("Form", "Load", [&] { form.Set("Width", 6000); }); // not shown yet: no Resize
    form.Show();
    EXPECT_EQ(resizes, 1);
    form.Set("Height", 5000);
    form.Set("Width", 5000);
    // One for the show and one for each of the two sizes set. They run inside Set, without a Pump.
    EXPECT_EQ(resizes, 3);
    form.Set("WindowState", 2);
    EXPECT_EQ(resizes, 4);
    EXPECT_EQ(form.Get("WindowState").AsInteger(), 2);
    // While the form is hidden, neither the change of state nor the new width runs Resize, so the
    // count stays at 4.
    form.Hide();
    form.Set("WindowState", 0);
    form.Set("Width", 4000);
    EXPECT_EQ(resizes, 4);
}

TEST_F(FormsTest, TheWindowIsBuiltFromTheLayoutInTwips)
{
    engine::FormLayout layout = MakeForm("frmMain", 2670, 3000);
    layout.window.caption = "Stick Pad";
    layout.window.left = 3225;
    layout.window.top = 2355;
    layout.window.maxButton = false;
    layout.window.icon = "notepad.ico"; // in the program's directory
    WriteFile("notepad.ico", MakeIco(32, Rgb(255, 255, 0)));
    Form& form = Add(layout);
    form.Show();
    HWND hwnd = form.Window();
    RECT client;
    GetClientRect(hwnd, &client);
    // 2670 / 15 = 178 and 3000 / 15 = 200: the layout's size is that of the client area, and the
    // frame comes on top of it.
    EXPECT_EQ(client.right, 178);
    EXPECT_EQ(client.bottom, 200);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // 3225 / 15 = 215 and 2355 / 15 = 157. The layout's place is also that of the client area's
    // corner, unlike the Left and Top properties, which give the outer corner.
    EXPECT_EQ(origin.x, 215);
    EXPECT_EQ(origin.y, 157);
    EXPECT_EQ(form.Get("ScaleWidth").AsInteger(), 2670);
    EXPECT_EQ(form.Get("ScaleHeight").AsInteger(), 3000);
    EXPECT_EQ(headless::NativeTitle(hwnd), "Stick Pad");
    EXPECT_TRUE(headless::NativeHasIcon(hwnd));
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME);

    // The outer place and size are the program's Left, Top, Width and Height.
    RECT outer;
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(form.Get("Left").AsInteger(), outer.left * 15);
    EXPECT_EQ(form.Get("Width").AsInteger(), (outer.right - outer.left) * 15);
    // Move goes by the outer corner: 1500 / 15 = 100 and 1200 / 15 = 80, compared with the window
    // rectangle and not the client origin.
    form.Move(1500, 1200);
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 80);
    form.Set("Caption", "Other");
    EXPECT_EQ(headless::NativeTitle(hwnd), "Other");
    EXPECT_EQ(form.Get("hWnd").AsInteger(), hwnd);
}

// The border style and the caption's boxes of the layout make the frame; the
// client area keeps the layout's size under every frame.
TEST_F(FormsTest, TheFrameFollowsTheBorderStyleAndTheCaptionBoxes)
{
    using engine::BorderStyle;
    struct Case {
        BorderStyle border;
        bool controlBox, minButton, maxButton;
        // Style bits that must all be set, and bits of which none may be. A bit in neither mask is
        // left unchecked.
        LONG present, absent;
    };
    const Case cases[] = {
        {BorderStyle::Sizable, true, true, true, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         0},
        {BorderStyle::FixedSingle, true, false, false, WS_CAPTION | WS_SYSMENU,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {BorderStyle::FixedDouble, false, false, false, WS_CAPTION | WS_DLGFRAME,
         WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {BorderStyle::None, true, true, true, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU},
    };
    for (const Case& c : cases) {
        // The border's number makes the name different for each case, as every form is added to
        // the same program.
        engine::FormLayout layout = MakeForm("frmFrame" + std::to_string(int(c.border)), 4080, 1290);
        layout.window.border = c.border;
        layout.window.controlBox = c.controlBox;
        layout.window.minButton = c.minButton;
        layout.window.maxButton = c.maxButton;
        Form& form = Add(layout);
        form.Show();
        const LONG style = GetWindowLong(form.Window(), GWL_STYLE);
        // Compared with the whole mask because WS_CAPTION is itself two bits, WS_BORDER and
        // WS_DLGFRAME; a test for non-zero would pass with just one of them.
        EXPECT_EQ(style & c.present, c.present) << int(c.border);
        EXPECT_EQ(style & c.absent, 0) << int(c.border);
        RECT client;
        GetClientRect(form.Window(), &client);
        // 4080 / 15 = 272 and 1290 / 15 = 86 in every case, so a thicker frame makes the window
        // larger and not the client area smaller.
        EXPECT_EQ(client.right, 272) << int(c.border);
        EXPECT_EQ(client.bottom, 86) << int(c.border);
        form.Unload();
    }
}

TEST_F(FormsTest, EveryWayOfClosingRunsTheUnloadHandler)
{
    std::vector<std::string> log;
    Form& first = Add(MakeForm("frmFirst"));
    Form& second = Add(MakeForm("frmSecond"));
    Trace(first, log);
    Trace(second, log);
    first.Show();
    second.Show();
    Pump();

    log.clear();
    // This only asks for the close; the Unload event runs when Pump handles the request.
    headless::RequestClose(second.Window()); // the window manager's close
    Pump();
    EXPECT_EQ(Without(Without(log, "Activate"), "Deactivate"), (std::vector<std::string>{"frmSecond.Unload"}));
    EXPECT_FALSE(second.IsLoaded());

    second.Show();
    Pump();
    log.clear();
    // Alt+F4 goes to the active window, so the second form has to be that one; the first must
    // still be loaded afterwards.
    SetActiveWindow(second.Window());
    headless::KeyPress(VK_F4, headless::ModAlt);
    Pump();
    EXPECT_EQ(Without(Without(log, "Activate"), "Deactivate"), (std::vector<std::string>{"frmSecond.Unload"}));
    EXPECT_FALSE(second.IsLoaded());
    EXPECT_TRUE(first.IsLoaded());

    second.Show();
    Pump();
    log.clear();
    // With 0 instead of a window the request goes to the whole program, and every loaded form is
    // unloaded.
    headless::RequestClose(0); // the session ends (as on SIGTERM)
    Pump();
    std::vector<std::string> unloads = Without(Without(Without(log, "Activate"), "Deactivate"), "Paint");
    // Sorted because the test does not fix which form goes first, only that each one unloads
    // exactly once.
    std::sort(unloads.begin(), unloads.end());
    EXPECT_EQ(unloads, (std::vector<std::string>{"frmFirst.Unload", "frmSecond.Unload"}));
    EXPECT_EQ(m_program->LoadedFormCount(), 0);
}

TEST_F(FormsTest, CancelKeepsTheFormExceptWhenTheSessionEnds)
{
    std::vector<std::string> log;
    Form& form = Add(MakeForm("frmMain"));
    // -1 is the value that ends up in Cancel on every Unload, so each attempt below meets the same
    // refusal.
    Trace(form, log, -1);
    form.Show();
    Pump();
    form.Unload();
    EXPECT_TRUE(form.IsLoaded());
    SendMessage(form.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); // the control menu's Close
    Pump();
    EXPECT_TRUE(form.IsLoaded());
    // The handler still sets Cancel here, but at the end of the session the answer is not heeded
    // and the form goes.
    headless::RequestClose(0);
    Pump();
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(FormsTest, RunEndsWhenTheLastFormIsGone)
{
    Form& main = Add(MakeForm("frmMain"));
    Form& other = Add(MakeForm("frmOther"));
    std::vector<std::string> log;
    Trace(main, log);
    // The start-up procedure shows both; a close of each ends the program.
    int code = m_program->Run([&] {
        main.Show();
        other.Show();
        // Both closes are asked for before the start-up procedure has returned. Run must still
        // carry them out, and it returns 0 once no form is loaded.
        headless::RequestClose(main.Window());
        headless::RequestClose(other.Window());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(m_program->LoadedFormCount(), 0);
    // Looks for the one entry instead of comparing the whole log, since painting and activation
    // may add others around it.
    EXPECT_NE(std::find(log.begin(), log.end(), "frmMain.Unload"), log.end());
}

TEST_F(FormsTest, AnUncaughtErrorIsReportedAndTheProgramGoesOn)
{
    Form& form = Add(MakeForm("frmMain"));
    bool after = false;
    // The error ends only this handler. The engine passes it to the report and goes on with the
    // show, so the Resize handler below still runs.
    form.On("Form", "Load", [] { throw engine::RuntimeError(engine::ErrFileNotFound); });
    form.On("Form", "Resize", [&] { after = true; });
    form.Show();
    ASSERT_EQ(m_reported.size(), 1u);
    EXPECT_EQ(m_reported[0].Number(), 53);
    EXPECT_EQ(m_reported[0].Text(), "File not found");
    EXPECT_TRUE(form.IsVisible());
    EXPECT_TRUE(after);
}

TEST_F(FormsTest, BindingAnUnknownObjectIsAnError)
{
    Form& form = Add(MakeForm("frmMain"));
    // On takes any name without complaint, because the controls are made only at load; the name is
    // looked up then, and error 424 comes from Load.
    form.On("Text9", "Change", [] {});
    try {
        form.Load();
        ADD_FAILURE() << "no error";
    } catch (const engine::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 424);
    }
    // A load that fails leaves nothing half made: the form counts as not loaded and has no window.
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.Window(), 0);
}

// A dialog shown modally: the owner takes no input, Show returns only once
// the dialog is gone, and the owner is enabled and active again after.
TEST_F(FormsTest, ModalShowBlocksTheOwnerUntilTheDialogCloses)
{
    engine::FormLayout mainLayout = MakeForm("frmMain");
    mainLayout.controls.push_back(MakeControl("CommandButton", "Command1", 0, 0, 1200, 400, {{"Caption", "Go"}}));
    Form& main = Add(mainLayout);
    engine::FormLayout dialogLayout = MakeForm("frmDialog", 3000, 1500);
    dialogLayout.window.left = 6000;
    // Show does not return while the dialog is open, so the timer is what lets the test act during
    // that time, 100 ms after the dialog loads.
    dialogLayout.controls.push_back(MakeControl("Timer", "Timer1", 0, 0, 0, 0, {{"Interval", 100}}));
    Form& dialog = Add(dialogLayout);

    int mainClicks = 0;
    main.On("Command1", "Click", [&] { ++mainClicks; });
    std::vector<std::string> seen;
    dialog.On("Timer1", "Timer", [&] {
        seen.push_back(IsWindowEnabled(main.Window()) ? "owner enabled" : "owner disabled");
        POINT button = ScreenPointOf(main.Control("Command1").Window(), 10, 10);
        headless::Click(button.x, button.y);
        // Delivers the click while the owner is still disabled. Left in the queue, it would be
        // handled after the dialog had gone and the owner was enabled again.
        m_program->DoEvents();
        // Ends the modal show: the Show call below returns once this handler has finished.
        dialog.Unload();
    });
    main.Show();
    Pump();
    bool returned = false;
    dialog.Show(ShowMode::Modal);
    returned = true;
    EXPECT_TRUE(returned);
    EXPECT_EQ(seen, (std::vector<std::string>{"owner disabled"}));
    EXPECT_EQ(mainClicks, 0);
    EXPECT_TRUE(IsWindowEnabled(main.Window()));
    EXPECT_EQ(GetActiveWindow(), main.Window());

    // Showing a shown form modally, and another form modelessly during a
    // modal show, are errors.
    dialog.On("Timer1", "Timer", [&] {
        // Made inside the handler, so that its Show falls within the dialog's modal show, where a
        // modeless show raises error 401.
        Form& third = Add(MakeForm("frmThird"));
        try {
            third.Show();
            ADD_FAILURE() << "no error 401";
        } catch (const engine::RuntimeError& error) {
            EXPECT_EQ(error.Number(), 401);
        }
        dialog.Hide(); // hiding ends the modal show as well
    });
    // The dialog was unloaded the first time, so this loads it again and its timer starts anew
    // with the handler just set.
    dialog.Show(ShowMode::Modal);
    // Hide ended the modal show as Unload did, but it keeps the form loaded.
    EXPECT_TRUE(dialog.IsLoaded());
    // Makes the hidden dialog visible without blocking, which sets up the next case: a modal show
    // of a form already shown raises error 400.
    dialog.Show();
    try {
        dialog.Show(ShowMode::Modal);
        ADD_FAILURE() << "no error 400";
    } catch (const engine::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 400);
    }
}
