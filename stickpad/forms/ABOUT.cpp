// frmAbout, the about box: the program's name and version and who makes it,
// printed straight onto the window beside the program's picture, over a
// Close button along the bottom. It opens centred on the screen each time
// (it is unloaded when it closes), and Enter and Esc both close it.
//
// The paint step prints every line again and places the button again, so
// covering and uncovering the box redraws the same thing. The window's own
// font is the 9-point face the version lines use: the style in force when a
// paint starts (the last one set, or the window's before the first paint)
// is then the same every time.

#include "stickpad_forms.h"

#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace stickpad {

namespace {

using engine::ControlLayout;

constexpr LONG CloseButtonHeight = 315;
constexpr const char* AboutPicture = "#200";

engine::FormLayout AboutLayout()
{
    engine::FormLayout layout;
    layout.name = "frmAbout";
    layout.window.caption = "About this Program";
    layout.window.border = engine::BorderStyle::FixedSingle;
    layout.window.controlBox = true;
    layout.window.minButton = true;
    layout.window.maxButton = false;
    layout.window.width = 6045;
    layout.window.height = 2925;
    layout.window.font.size = 9;
    layout.controls = {
        // Placed, made the default button and shown by the paint step.
        ControlLayout("CommandButton", "Command2", 0, 0, 0, CloseButtonHeight, {{"Caption", "&Close"}, {"Cancel", true}}),
        ControlLayout("PictureBox", "Picture1", 4680, 120, 1275, 1425, {{"BorderStyle", 1}, {"AutoSize", true}}),
    };
    return layout;
}

void Style(engine::Form& box, bool bold, int points)
{
    box.Set("FontBold", bold);
    box.Set("FontSize", points);
}

void Load(engine::Form& box)
{
    box["Command2"].Set("Visible", false);
    // The control takes its own reference on the picture.
    box["Picture1"].Set("Picture", engine::Picture::FromBitmap(LoadBitmap(GetProgramInstance(), AboutPicture)));
    box.Set("Top", (engine::ScreenHeight() - box.Get("Height").AsInteger()) / 2);
    box.Set("Left", (engine::ScreenWidth() - box.Get("Width").AsInteger()) / 2);
}

void Paint(engine::Form& box)
{
    box.Cls();
    box.Print();
    Style(box, true, 12);
    box.Print("  Stick Pad for Windows");
    Style(box, false, 9);
    box.Print("   Version 2.0");
    box.Print();
    box.Print();
    // Who makes it: this project, which has no telephone and no office.
    Style(box, true, 12);
    box.Print("  The Stick Pad project");
    Style(box, false, 9);
    box.Print("   Telephone: none, see the help");
    box.Print();
    box.Print("   No postal address: write to the");
    box.Print("   project's own list of issues");

    engine::ControlRef close = box["Command2"];
    const LONG clientWidth = LONG(box.Get("ScaleWidth").AsInteger());
    const LONG clientHeight = LONG(box.Get("ScaleHeight").AsInteger());
    close.Set("Top", clientHeight - LONG(close.Get("Height").AsInteger()));
    close.Set("Left", 0);
    close.Set("Width", clientWidth);
    close.Set("Default", true);
    close.Set("Visible", true);
}

} // namespace

void AddAboutForm(engine::Program& program)
{
    engine::Form& box = program.AddForm(AboutLayout());
    box.On("Form", "Load", [&box] { Load(box); });
    box.On("Form", "Paint", [&box] { Paint(box); });
    box.On("Command2", "Click", [&box] { box.Unload(); });
}

} // namespace stickpad
