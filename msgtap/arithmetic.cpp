// The small exports a program may declare to take a message's lParam apart or
// to find a control's window. They keep no state.

#include "exports.h"

WORD HIWORD(LONG value) { return HiWord(static_cast<DWORD>(value)); }

WORD LOWORD(LONG value) { return LoWord(static_cast<DWORD>(value)); }

LONG MAKELONG(WORD low, WORD high) { return static_cast<LONG>(MakeLong(low, high)); }

HWND GETCONTROLHWND(HCTL control) { return HostControlWindow(control); }
