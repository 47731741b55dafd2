#pragma once
// The help viewer: the engine's answer to WinHelp. An Engine installs it as
// the platform's WinHelp handler while it runs. WinHelp(window, file,
// HELP_CONTENTS, data) reads the help file (our own plain-text format,
// engine/src/help/README.md) and shows it in the one help window, at its
// list of topics, opening the window or bringing the open one to the front;
// HELP_CONTEXT shows topic number `data` (the first topic is 1) and falls
// back to the list; HELP_QUIT closes the window. A file that cannot be read
// shows a message that names it, and WinHelp answers FALSE; so does any
// other command.

#include "platform/types.h"

#include <functional>
#include <string>

namespace engine::help {

void InstallViewer();
// Closes the help window and takes the handler back out.
void RemoveViewer();
// The open help window, 0 when there is none.
HWND ViewerWindow();
// Where the viewer's messages go; by default a message box owned by the
// window that called WinHelp. An empty function restores that.
void SetMessageReporter(std::function<void(HWND owner, const std::string& text)> reporter);

} // namespace engine::help
