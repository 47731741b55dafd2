#pragma once
// The small exports for a program that declares them, for instance to take
// the lp parameter of MsgQueue apart: word arithmetic, the control's window,
// and a stub that answers 0. They keep no state.

#include "host/types.h"

HOST_EXPORT WORD HIWORD(LONG value);
HOST_EXPORT WORD LOWORD(LONG value);
HOST_EXPORT LONG MAKELONG(WORD low, WORD high);
HOST_EXPORT HWND GETCONTROLHWND(HCTL control);
HOST_EXPORT WORD ___EXPORTEDSTUB();
