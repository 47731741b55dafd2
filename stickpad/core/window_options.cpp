// The window's options: the three interfaces (tool bar, menu bar, or the
// two switching commands in the control menu) set up by ApplyInterface, the
// control-menu commands that SubClass1 reports, Stay On Top with its push-pin
// picture, and the autosave command.

#include "stick_pad.h"

#include "engine/number_text.h"
#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/messages.h"
#include "platform/user.h"

#include <algorithm>
#include <array>
#include <optional>

namespace stickpad {

namespace {

// The tool-bar buttons from left to right; the shown ones are packed from the left.
constexpr std::array<int16_t, 12> ToolbarOrder = {10, 5, 2, 11, 3, 6, 9, 0, 1, 8, 7, 4};

// Which buttons each view offers.
enum class ButtonView { ListWithItems, EmptyList, Editing };

// `button` is the index in the Command3D1 control array, not a place on the bar. An index without
// a case stays hidden in every view.
bool ButtonShown(int16_t button, ButtonView view)
{
    switch (button) {
    case 10:
    case 7:
    case 4: return true;
    case 5: return view != ButtonView::Editing;
    case 2:
    case 11:
    case 3: return view == ButtonView::ListWithItems;
    case 0:
    case 1:
    case 8: return view == ButtonView::Editing;
    default: return false; // 6 and 9 have no command
    }
}

// The built-in pictures of the pin, for when its picture files cannot be loaded.
constexpr const char* PinPushedInResource = "#120";
constexpr const char* PinPulledOutResource = "#121";

void ShowMenu(const char* menu, bool shown) { App().Main().Menu(menu).Set("Visible", shown); }
void EnableMenu(const char* menu, bool enabled) { App().Main().Menu(menu).Set("Enabled", enabled); }

LONG ScaleWidth() { return LONG(App().Main().Get("ScaleWidth").AsInteger()); }
LONG ScaleHeight() { return LONG(App().Main().Get("ScaleHeight").AsInteger()); }

// Gives the list and the editing box the area from `top` down, the whole
// width; `left` is set too when given.
void PlaceViews(LONG top, LONG height, std::optional<LONG> left = {})
{
    engine::Form& form = App().Main();
    for (const char* name : {"Text1", "RowPick1"}) {
        engine::ControlRef view = form[name];
        // The clamp matters when the window is shorter than the bar: a client height of 300 under
        // a bar of 420 gives -120, which becomes 0.
        view.Set("Height", std::max<LONG>(height, 0));
        view.Set("Width", ScaleWidth());
        view.Set("Top", top);
        if (left)
            view.Set("Left", *left);
    }
}

// Works in two passes: the first sets which buttons show, the second reads that back and packs
// them. The view is derived from the controls on each call, so call this again whenever the list,
// its count or the editing box changes.
void SetUpToolBar()
{
    engine::Form& form = App().Main();
    const bool listShown = form["RowPick1"].Get("Visible").AsBool();
    const ButtonView view = !listShown                                          ? ButtonView::Editing
                            : form["RowPick1"].Get("ListCount").AsInteger() > 0 ? ButtonView::ListWithItems
                                                                                : ButtonView::EmptyList;
    for (int16_t button = 0; button < 12; ++button)
        form("Command3D1", button).Set("Visible", ButtonShown(button, view));
    // Hidden buttons take no room. For an empty list, 10, 5, 7 and 4 remain; at a width of 400
    // each they land at 0, 400, 800 and 1200.
    LONG x = 0;
    for (int16_t button : ToolbarOrder) {
        engine::ControlRef control = form("Command3D1", button);
        if (!control.Get("Visible").AsBool())
            continue;
        control.Set("Left", x);
        x += LONG(control.Get("Width").AsInteger());
    }
    const LONG barHeight = LONG(form["Picture1"].Get("Height").AsInteger());
    PlaceViews(barHeight, ScaleHeight() - barHeight);
}

// GetMenuState answers 0xFFFF, a 16-bit -1, for a command that the menu does not hold.
bool ControlMenuHasCommands(HMENU menu)
{
    return GetMenuState(menu, CommandMenuBar, MF_BYCOMMAND) != 0xFFFF &&
           GetMenuState(menu, CommandToolBar, MF_BYCOMMAND) != 0xFFFF;
}

// The picture file, or the built-in picture when the file cannot be loaded.
engine::Picture PinPicture(const char* file, const char* builtIn)
{
    try {
        return engine::LoadPicture(file);
    } catch (const engine::RuntimeError&) {
        return engine::Picture::FromIcon(LoadIcon(GetProgramInstance(), builtIn));
    }
}

} // namespace

// Reapply lays out the current mode again, for instance after the view changed, and leaves the
// settings file alone. Any other value is written to the file first and becomes the current mode
// at the end.
void ApplyInterface(int16_t mode)
{
    StickPad& app = App();
    engine::Form& form = app.Main();
    if (mode == Reapply)
        mode = app.InterfaceMode;
    else
        WriteIniValue("Settings", app.IniPath(), "UserInterface", engine::Str(mode));

    const bool listShown = form["RowPick1"].Get("Visible").AsBool();
    switch (mode) {
    case MenuBarMode:
        // The command for the mode in force is disabled, so the menu offers only the other two.
        EnableMenu("mnuOptionsMenuBar", false);
        EnableMenu("mnuOptionsToolBar", true);
        EnableMenu("mnuOptionsControlMenu", true);
        ShowMenu("mnuOptions", true);
        ShowMenu("mnuHelp", true);
        form["Picture1"].Set("Visible", false);
        ShowMenu("mnuEdit", !listShown);
        ShowMenu("mnuItem", listShown);
        break;
    case ToolBarMode:
        EnableMenu("mnuOptionsMenuBar", true);
        EnableMenu("mnuOptionsControlMenu", true);
        EnableMenu("mnuOptionsToolBar", false);
        // The menus are hidden before SetUpToolBar reads the client height, because a menu bar
        // that goes away leaves more room for the views.
        for (const char* menu : {"mnuItem", "mnuEdit", "mnuOptions", "mnuHelp"})
            ShowMenu(menu, false);
        form["Picture1"].Set("Visible", true);
        SetUpToolBar();
        break;
    case ControlMenuMode: {
        for (const char* menu : {"mnuItem", "mnuEdit", "mnuOptions", "mnuHelp"})
            ShowMenu(menu, false);
        form["Picture1"].Set("Visible", false);
        PlaceViews(0, ScaleHeight(), 0);
        // With FALSE, GetSystemMenu hands out the window's own copy, which keeps what is appended
        // to it. The test below therefore stops a Reapply from adding the two commands a second
        // time.
        HMENU controlMenu = GetSystemMenu(form.Window(), FALSE);
        if (controlMenu && !ControlMenuHasCommands(controlMenu)) {
            AppendMenu(controlMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenu(controlMenu, MF_STRING, CommandMenuBar, "Menu Bar");
            AppendMenu(controlMenu, MF_STRING, CommandToolBar, "Tool Bar");
        }
        break;
    }
    default: break;
    }
    app.InterfaceMode = mode;
}

// The parameters are signed 16-bit, so high values arrive negative: SC_CLOSE, 0xF060, comes in as
// -4000. The casts to uint16_t restore the value before each comparison.
void SubClass1_MsgQueue(int16_t wnd, int16_t msg, int16_t wp, intptr_t lp)
{
    if (uint16_t(msg) != WM_SYSCOMMAND)
        return;
    HWND window = App().Main().Window();
    if (uint16_t(wp) == CommandMenuBar) {
        // TRUE puts the standard control menu back, which drops the appended commands; a later
        // switch to the control-menu mode finds them gone and adds them again.
        GetSystemMenu(window, TRUE);
        ApplyInterface(MenuBarMode);
    } else if (uint16_t(wp) == CommandToolBar) {
        GetSystemMenu(window, TRUE);
        ApplyInterface(ToolBarMode);
    }
}

bool StayOnTopChecked() { return App().Main().Menu("mnuOptionsStayOnTop").Get("Checked").AsBool(); }

void StayOnTop()
{
    engine::Form& form = App().Main();
    engine::MenuRef item = form.Menu("mnuOptionsStayOnTop");
    // The menu's check mark is the only record of the state, and StayOnTopChecked reads it from
    // there.
    const bool on = !item.Get("Checked").AsBool();
    item.Set("Checked", on);
    // SWP_NOMOVE and SWP_NOSIZE make the zeros for position and size ignored; only the stacking
    // order changes.
    SetWindowPos(form.Window(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    form("Command3D1", 10)
        .Set("Picture", on ? PinPicture("tackin.ico", PinPushedInResource)
                           : PinPicture("tackout.ico", PinPulledOutResource));
}

void Autosave()
{
    engine::Form& form = App().Main();
    engine::Form& dialog = App().program->GetForm("frmAutosave");
    if (!StayOnTopChecked()) {
        dialog.Show(engine::ShowMode::Modal);
        return;
    }
    // A topmost window could cover the dialog, so it steps down while the dialog is open. The
    // modal Show returns once the dialog has closed, and only then does the window go back on top.
    // The check mark stays set throughout.
    SetWindowPos(form.Window(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    dialog.Show(engine::ShowMode::Modal);
    SetWindowPos(form.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace stickpad
