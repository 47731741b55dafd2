// frmAbout: a fixed dialog centred on the screen, text printed on the form
// in two fonts, and one button that is both the default and the cancel
// button.

#include "demo_forms.h"

#include "engine/runtime.h"

namespace demo {

namespace {

engine::FormLayout AboutLayout()
{
    engine::FormLayout layout;
    layout.name = "frmAbout";
    layout.window.caption = "About the Engine Demo";
    layout.window.border = engine::BorderStyle::FixedDouble;
    layout.window.minButton = false;
    layout.window.maxButton = false;
    layout.window.width = 4500;
    layout.window.height = 2100;
    layout.controls = {
        engine::ControlLayout("CommandButton", "Command1", 0, 1800, 4500, 300,
                              {{"Caption", "&OK"}, {"Default", true}, {"Cancel", true}}),
    };
    return layout;
}

} // namespace

void AddAboutForm(engine::Program& program)
{
    engine::Form& about = program.AddForm(AboutLayout());
    about.On("Form", "Load", [&about] {
        about.Set("Top", (engine::ScreenHeight() - about.Get("Height").AsInteger()) / 2);
        about.Set("Left", (engine::ScreenWidth() - about.Get("Width").AsInteger()) / 2);
    });
    about.On("Form", "Paint", [&about] {
        about.Cls();
        about.Print();
        about.Set("FontBold", true);
        about.Set("FontSize", 12);
        about.Print("  Engine Demo");
        about.Set("FontBold", false);
        about.Set("FontSize", 9);
        about.Print("   Forms, menus, a timer and files");
        about.Print("   on our own windowing layer.");
    });
    about.On("Command1", "Click", [&about] { about.Unload(); });
}

} // namespace demo
