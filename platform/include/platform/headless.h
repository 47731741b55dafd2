#pragma once
#pragma GCC visibility push(default)
// Driving and watching the platform from tests, on the headless backend
// (PlatformInit with BackendKind::Headless). Input is queued as a desktop
// would deliver it and reaches windows when the queue next looks for input
// (Pump, GetMessage, PeekMessage). The clock is virtual: it moves only by
// AdvanceClock, or when GetMessage would wait for a timer. Every function
// stops the process with a message when the platform is not running on the
// headless backend.
//
// Mouse positions are screen coordinates; the native window under the point
// (top of the desktop's stacking) takes the event. Two clicks at the same
// place within 500 ms of virtual time are a double click, as on a desktop.

#include "platform/types.h"

#include <string>

namespace headless {

constexpr unsigned ModShift = 1;
constexpr unsigned ModCtrl = 2;
constexpr unsigned ModAlt = 4;

enum class Button { Left, Right, Middle };
enum class WindowState { Normal, Minimized, Maximized };

// --- Input ------------------------------------------------------------------
// Keys go to the native window that has the desktop's focus (the active one).
void KeyDown(UINT virtualKey, unsigned mods = 0, bool repeat = false);
void KeyUp(UINT virtualKey, unsigned mods = 0);
void KeyPress(UINT virtualKey, unsigned mods = 0); // down, then up
// Typed text, one character (of UTF-8) at a time, as a desktop sends it.
void TypeText(const char* utf8);
void MouseMove(int x, int y, unsigned mods = 0);
void MouseDown(Button button, int x, int y, unsigned mods = 0);
void MouseUp(Button button, int x, int y, unsigned mods = 0);
// The wheel turned over the point: `notches` > 0 away from the user (up).
void MouseWheel(int x, int y, int notches, unsigned mods = 0);
void Click(int x, int y, Button button = Button::Left, unsigned mods = 0); // move, down, up
void DoubleClick(int x, int y, Button button = Button::Left, unsigned mods = 0);
// The desktop asks a window to close; 0: the session ends (as on SIGTERM).
void RequestClose(HWND topLevel);
// The desktop moved, sized, minimised, maximised or restored a window.
void SetNativeGeometry(HWND topLevel, int x, int y, int width, int height,
                       WindowState state = WindowState::Normal);
void SetNativeFocus(HWND topLevel, bool focused);

// --- The clock and the queue --------------------------------------------------
void AdvanceClock(DWORD ms);
DWORD Now();
// Dispatches (with TranslateMessage) until nothing is waiting: posted
// messages, input, paints and timers due now. Presents what was painted.
// A WM_QUIT stays for GetMessage. Answers how many messages it dispatched.
int Pump();

// --- What the desktop shows ---------------------------------------------------
bool NativeWindowExists(HWND topLevel);
bool IsNativeShown(HWND topLevel);
bool IsNativeTopmost(HWND topLevel);
std::string NativeTitle(HWND topLevel);
RECT NativeRect(HWND topLevel);
WindowState NativeState(HWND topLevel);
bool NativeHasIcon(HWND topLevel);
SIZE NativeMinimumSize(HWND topLevel);
// The window a native window is tied to on the desktop (0: none).
HWND NativeOwner(HWND topLevel);
// A presented pixel in the window's own coordinates (0, 0 = outer top-left);
// 0xFFFFFFFF when the point lies outside what was ever presented.
COLORREF PresentedPixel(HWND topLevel, int x, int y);
SIZE PresentedSize(HWND topLevel);
int PresentCount(HWND topLevel);
// The presented frame as a PNG file; false with nothing written on failure.
bool SavePresentedPng(HWND topLevel, const char* path);
int BeepCount();
std::string ClipboardText();
void SetClipboardText(const std::string& text);
void SetScreenSize(int width, int height);
// Whether the pretend desktop can keep a window above all others.
void SetTopmostSupported(bool supported);

} // namespace headless

#pragma GCC visibility pop
