#pragma once
// The keyboard focus, the active top-level window and the mouse capture: one
// of each for the process, kept here and nowhere else.

#include "user/windows/window.h"

namespace platform::user {

HWND FocusHwnd();
HWND ActiveHwnd();
HWND CaptureHwnd();

// Activates a top-level window (WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE)
// and brings it to the top. `how` is WA_ACTIVE or WA_CLICKACTIVE.
void ActivateWindow(Window* window, WPARAM how);
// The program lost the desktop's focus: nothing of it stays active.
void DeactivateApp();
// A window is being hidden or destroyed: the focus, the capture and the
// activation move away from it and its descendants.
void MoveInputAwayFrom(Window* window);
// The shown, enabled window owned by a disabled top-level window (its modal
// dialog), which takes the activation meant for its owner; nullptr if none.
Window* EnabledPopupOf(Window* topLevel);
// A destroyed window leaves no trace in the focus, activation or capture.
void ForgetWindowInFocus(HWND hwnd);
void ResetFocusState();

} // namespace platform::user
