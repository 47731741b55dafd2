// frmAutosave, the autosave dialog: its window as the main window's
// Autosave command opens it, modal over the main window.

#include "stickpad_forms.h"

namespace stickpad {

namespace {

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
    return layout;
}

} // namespace

void AddAutosaveForm(engine::Program& program) { program.AddForm(AutosaveLayout()); }

} // namespace stickpad
