#pragma once
// SUBCLASSCTLPROC, the control procedure of MsgTapper: the host calls it for
// every message of a MsgTapper window and for the host's control messages.
// What it does not finish goes to the host's default control procedure
// (HostDefControlProc).

#include "host/types.h"

HOST_EXPORT LONG SUBCLASSCTLPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
