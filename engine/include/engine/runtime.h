#pragma once
// The run-time services that event handlers call besides forms and files:
// the program's directory and title, the running-copy test, message boxes,
// the clipboard's text, the screen's size and the beep.

#include "platform/styles.h"
#include "platform/types.h"

#include <string>
#include <string_view>

namespace engine {

// The program's directory: the folder that holds the executable, without a
// trailing '/' (except the root folder itself, "/"). Tests may set another.
const std::string& AppPath();
void SetAppPath(std::string directory);
// The program's title, the caption of its message boxes ("" until set: the
// executable's name).
const std::string& AppTitle();
void SetAppTitle(std::string title);

// The running-copy test: true when another process of this program runs,
// found by an advisory lock (flock) on the program's directory itself, which
// this process takes on its first call and holds until it ends, so the
// system releases it whatever way the process goes, and a folder that cannot
// be written works as well. A directory that cannot be opened answers false.
bool PrevInstance();
// Gives the lock back (for tests that start the program twice in one process).
void ReleaseInstanceLock();

// A message box owned by the active form (taking its input until it
// closes): `type` holds the MB_ buttons, icon and default button; the
// answer is IDOK, IDCANCEL, IDYES, ... The caption defaults to AppTitle().
int MsgBox(std::string_view text, UINT type = MB_OK, std::string_view caption = {});

// The clipboard's text ("" when it holds none), and replacing it.
std::string ClipboardGetText();
void ClipboardSetText(std::string_view text);
void ClipboardClear();

// The screen's size in twips (15 to the pixel).
long ScreenWidth();
long ScreenHeight();

void Beep();

} // namespace engine
