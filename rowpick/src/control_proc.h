#pragma once
// ROWPICKPROC, the control procedure of RowPick: the host calls it for every
// message of a RowPick window and for the host's control messages, before the
// system list's own procedure. What it does not finish goes to the host's
// default control procedure (HostDefControlProc).

#include "host/types.h"

HOST_EXPORT LONG ROWPICKPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
