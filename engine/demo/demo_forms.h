#pragma once
// The engine's demo program: a note window with a menu bar, a tool bar of
// picture buttons (3-D buttons of THREED.VBX when the library is there,
// push buttons otherwise), a text box, a clock driven by a timer, a floating
// menu on the text box, and a modal about box. The text is kept in
// "demo.txt" in the demo's folder: read at start, written by Save and when
// the window closes. Each form's file holds its layout and its handlers;
// main.cpp only starts the platform and runs the program.

#include "engine/program.h"

#include <string>

namespace demo {

// Adds the demo's forms to the program and binds their handlers; `folder`
// is where demo.txt lives.
void AddForms(engine::Program& program, const std::string& folder);
// The start-up procedure: shows the main window.
void Start(engine::Program& program);

} // namespace demo
