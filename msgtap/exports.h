#pragma once
// Every entry the library exports, with C linkage. The loader and the engine
// find them by name; nothing else in the library is visible outside it.
//
//   LibMain          start-up: keeps the module instance handle
//   WEP              unload: answers 1
//   VBINITCC         registers the model suited to the host's version
//   VBTERMCC         the host lets go of the library: nothing to do
//   SUBCLASSCTLPROC  the control procedure of every MsgTapper instance
//   SUBCLASSWNDPROC  the window procedure put in front of subclassed windows
//   HIWORD, LOWORD, MAKELONG, GETCONTROLHWND
//                    word arithmetic and the control's window, for a program
//                    that declares them
//   ___EXPORTEDSTUB  answers 0

#include "host/library.h"

HOST_EXPORT LONG SUBCLASSCTLPROC(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HOST_EXPORT LRESULT SUBCLASSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HOST_EXPORT WORD HIWORD(LONG value);
HOST_EXPORT WORD LOWORD(LONG value);
HOST_EXPORT LONG MAKELONG(WORD low, WORD high);
HOST_EXPORT HWND GETCONTROLHWND(HCTL control);
HOST_EXPORT WORD ___EXPORTEDSTUB();
