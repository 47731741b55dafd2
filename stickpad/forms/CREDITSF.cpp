// frmcredits, the credits box: its window as the Help menu opens it, modal
// over the main window, always at the same place.

#include "stickpad_forms.h"

namespace stickpad {

namespace {

engine::FormLayout CreditsLayout()
{
    engine::FormLayout layout;
    layout.name = "frmcredits";
    layout.window.caption = "Credits";
    layout.window.border = engine::BorderStyle::FixedDouble;
    layout.window.controlBox = true;
    layout.window.minButton = false;
    layout.window.maxButton = false;
    layout.window.left = 1620;
    layout.window.top = 2115;
    layout.window.width = 6255;
    layout.window.height = 2670;
    return layout;
}

} // namespace

void AddCreditsForm(engine::Program& program) { program.AddForm(CreditsLayout()); }

} // namespace stickpad
