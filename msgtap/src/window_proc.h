#pragma once
// SUBCLASSWNDPROC, the window procedure put in front of every subclassed
// window: it reports the window's messages to the owning instance as
// MsgQueue and passes them on to the procedure the window had before.

#include "host/types.h"

HOST_EXPORT LRESULT SUBCLASSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
