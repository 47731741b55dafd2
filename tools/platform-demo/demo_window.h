#pragma once
// The platform's demo window: a menu bar (an Item menu with a checked and a
// greyed item and a separator, a Help menu), a list box and a multi-line edit
// box, and a control menu with one command of its own. Each command changes
// the list, the text or the caption, and writes what happened to the log.

#include "demo_log.h"

#include "platform/user.h"

namespace demo {

constexpr const char* DemoTitle = "Platform Demo";

// Menu commands.
constexpr UINT CmdCopyToText = 201;
constexpr UINT CmdAddItem = 101;
constexpr UINT CmdRemoveItem = 102;
constexpr UINT CmdShowCount = 103;
constexpr UINT CmdSortedAdding = 104;
constexpr UINT CmdClearText = 202;
constexpr UINT CmdUndo = 203;
constexpr UINT CmdAbout = 301;
// The control menu's own command.
constexpr UINT SysReset = 256;

// Makes the window (shown) with its log; 0 when it cannot be made.
HWND CreateDemoWindow(DemoLog& log);
// Writes where the things to click are, in the window's own coordinates
// (0, 0 = its outer top-left corner), then "ready".
void LogLayout(HWND hwnd, DemoLog& log);
// The message loop until the window is closed; answers the exit code.
int RunMessageLoop();

} // namespace demo
