#pragma once
// SSCOMMANDPROC, the control procedure of SSCommand: the host calls it for
// every message of a button's window and for the host's control messages.
// What it does not finish goes to the host's default control procedure.

#include "host/types.h"

HOST_EXPORT LONG SSCOMMANDPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
