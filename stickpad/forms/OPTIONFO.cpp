// frmAutosave, the autosave dialog: the user sets how many seconds (0 to 60,
// 0 for never) the main window waits after an edit before it saves by itself.
//
// The seconds box always shows what the main window's timer holds when it
// gets the focus, so a value typed and then left by Tab is lost unless OK
// took it. Only digits and Backspace can be typed; whatever reaches the box
// by other means (a paste) is clamped to 0..60 by its number at the start.
// OK puts the number in force on the timer at once and stores the text as
// typed under TimerSeconds, where the start-up reads it back as a whole
// number. The dialog is unloaded whichever way it closes, so each opening
// starts from its layout again.

#include "stickpad_forms.h"

#include "stick_pad.h"

#include "engine/number_text.h"
#include "engine/runtime.h"

#include <algorithm>
#include <cmath>

namespace stickpad {

namespace {

using engine::ControlLayout;

constexpr LONG ButtonHeight = 285;
constexpr double MaxSeconds = 60;
constexpr int16_t BackspaceCode = 8;

engine::FormLayout AutosaveLayout()
{
    engine::FormLayout layout;
    layout.name = "frmAutosave";
    layout.window.caption = "Autosave";
    layout.window.border = engine::BorderStyle::FixedSingle;
    layout.window.controlBox = true;
    layout.window.minButton = false;
    layout.window.maxButton = false;
    layout.window.left = 2715;
    layout.window.top = 2910;
    layout.window.width = 4080;
    layout.window.height = 1290;
    layout.controls = {
        ControlLayout("Label", "Label1", 120, 75, 3855, 480,
                      {{"Caption", "Automatically save text every n seconds if changes have been made;"},
                       {"WordWrap", true}}),
        ControlLayout("TextBox", "Text1", 1800, 540, 375, 285, {{"Text", "Text1"}}),
        // Their places here never show: the load step docks both along the bottom.
        ControlLayout("CommandButton", "Command2", 2580, 780, 960, ButtonHeight,
                      {{"Caption", "Cancel"}, {"Cancel", true}}),
        ControlLayout("CommandButton", "Command1", 720, 900, 960, ButtonHeight, {{"Caption", "OK"}, {"Default", true}}),
    };
    return layout;
}

// The number at the start of the text, as the change step and OK read it.
double SecondsIn(const std::string& text) { return engine::Val(text); }

// OK on the left half of the bottom edge, Cancel on the right half.
void DockButtons(engine::Form& dialog)
{
    engine::ControlRef ok = dialog["Command1"];
    engine::ControlRef cancel = dialog["Command2"];
    const LONG clientWidth = LONG(dialog.Get("ScaleWidth").AsInteger());
    const LONG clientHeight = LONG(dialog.Get("ScaleHeight").AsInteger());
    const LONG top = clientHeight - LONG(ok.Get("Height").AsInteger());
    const LONG half = clientWidth / 2;
    ok.Set("Top", top);
    ok.Set("Left", 0);
    ok.Set("Width", half);
    cancel.Set("Top", top);
    cancel.Set("Left", half);
    cancel.Set("Width", half);
}

engine::ControlRef MainTimer() { return App().Main()["Timer1"]; }

// The timer's interval in seconds, all of it selected so that typing replaces it.
void ReloadSeconds(engine::Form& dialog)
{
    engine::ControlRef box = dialog["Text1"];
    const double seconds = double(MainTimer().Get("Interval").AsInteger()) / 1000;
    box.Set("Text", engine::NumberText(seconds));
    box.Set("SelStart", 0);
    box.Set("SelLength", LONG(box.Get("Text").AsString().size()));
}

void FilterKey(int16_t& keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != BackspaceCode)
        keyAscii = 0;
}

// Setting the text again runs this once more, then with a number in range.
void ClampSeconds(engine::Form& dialog)
{
    engine::ControlRef box = dialog["Text1"];
    const double seconds = SecondsIn(box.Get("Text").AsString());
    if (seconds > MaxSeconds) {
        box.Set("Text", "60");
        engine::Beep();
    } else if (seconds < 0) {
        box.Set("Text", "0");
    }
}

void Confirm(engine::Form& dialog)
{
    const std::string text = dialog["Text1"].Get("Text").AsString();
    // The change step keeps the number within 0..60; the bound here only
    // keeps a value that never reached it (none can) from the timer.
    const double seconds = std::clamp(SecondsIn(text), 0.0, MaxSeconds);
    MainTimer().Set("Interval", static_cast<long long>(std::llround(seconds * 1000)));
    WriteIniValue("Settings", App().IniPath(), "TimerSeconds", text);
    dialog.Unload();
}

} // namespace

void AddAutosaveForm(engine::Program& program)
{
    engine::Form& dialog = program.AddForm(AutosaveLayout());
    dialog.On("Form", "Load", [&dialog] { DockButtons(dialog); });
    dialog.On("Text1", "GotFocus", [&dialog] { ReloadSeconds(dialog); });
    dialog.On("Text1", "KeyPress", [](engine::EventArgs& e) { FilterKey(e.Integer("KeyAscii")); });
    dialog.On("Text1", "Change", [&dialog] { ClampSeconds(dialog); });
    dialog.On("Command1", "Click", [&dialog] { Confirm(dialog); });
    dialog.On("Command2", "Click", [&dialog] { dialog.Unload(); });
}

} // namespace stickpad
