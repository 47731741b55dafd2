#pragma once
// Points where later parts of the window manager plug into DefWindowProc
// without editing it: the painter of the non-client frame (WM_NCPAINT) and
// the handler of the system commands that belong to menus and to moving and
// sizing by keyboard (SC_KEYMENU, SC_MOUSEMENU, SC_MOVE, SC_SIZE, ...).

#include "platform/types.h"

namespace platform::user {

using NonClientPainter = void (*)(HWND hwnd);
void SetNonClientPainter(NonClientPainter painter);

// Answers the result of WM_SYSCOMMAND for the commands DefWindowProc does
// not carry out itself.
using SystemCommandHandler = LRESULT (*)(HWND hwnd, WPARAM command, LPARAM lParam);
void SetSystemCommandHandler(SystemCommandHandler handler);

} // namespace platform::user
