/*
 * Stateless word helpers and a control-window lookup for the program: MAKELONG(1, 2) gives
 * 0x00020001, which LOWORD and HIWORD split into 1 and 2.
 */
#include "program_exports.h"

#include "host/services.h"

WORD HIWORD(LONG value) { return HiWord(static_cast<DWORD>(value)); }

WORD LOWORD(LONG value) { return LoWord(static_cast<DWORD>(value)); }

LONG MAKELONG(WORD low, WORD high) { return static_cast<LONG>(MakeLong(low, high)); }

HWND GETCONTROLHWND(HCTL control) { return HostControlWindow(control); }

WORD ___EXPORTEDSTUB() { return 0; }
