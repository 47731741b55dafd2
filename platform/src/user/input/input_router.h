#pragma once
// Input as it comes from the backend, held in arrival order and turned into
// messages only when the queue reaches it: where a mouse message goes depends
// on the capture and the windows as they are then, and GetKeyState must
// follow the key messages as they are taken, not as they arrive.

#include "backends/backend.h"
#include "platform/types.h"

namespace platform::user {

void QueueKey(HWND topLevel, UINT virtualKey, bool down, unsigned mods, bool repeat);
void QueueText(HWND topLevel, const char* utf8);
void QueueMouseMove(HWND topLevel, int x, int y, unsigned mods);
void QueueMouseButton(HWND topLevel, MouseButton button, bool down, int x, int y, unsigned mods);
void QueueMouseWheel(HWND topLevel, int notches, int x, int y, unsigned mods);

// The next input message for the filter; input that has no window to go to
// (a disabled window, no focus) is dropped here and nowhere else.
bool TakeInputMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
void DropInputFor(HWND hwnd);
void ResetInput();

// The window manager's side of the backend contract.
InputSink& WindowManagerSink();

} // namespace platform::user
