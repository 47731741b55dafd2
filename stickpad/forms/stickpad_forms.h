#pragma once
// The notes program's four windows: the main window frmStickpad and the
// dialogs frmAutosave, frmAbout and frmcredits, each built from the layout in
// its own file with its handlers bound there.

#include "engine/program.h"

#include <string>

namespace stickpad {

// Adds the four forms to the program, whose files live in `directory`.
void AddForms(engine::Program& program, const std::string& directory);
// The start-up procedure: shows the main window.
void Start(engine::Program& program);

// Each form's layout and handlers (one file each).
void AddMainForm(engine::Program& program);
void AddAutosaveForm(engine::Program& program);
void AddAboutForm(engine::Program& program);
void AddCreditsForm(engine::Program& program);

} // namespace stickpad
