// frmAbout, the about box: its window as the Help menu opens it, modal over
// the main window.

#include "stickpad_forms.h"

namespace stickpad {

namespace {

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
    return layout;
}

} // namespace

void AddAboutForm(engine::Program& program) { program.AddForm(AboutLayout()); }

} // namespace stickpad
