#pragma once
// The state of the keys and mouse buttons. GetKeyState answers the state as
// of the input message being handled (updated as input messages are taken
// from the queue); GetAsyncKeyState the state as the backend last reported it.

#include "platform/types.h"

namespace platform::user {

void SetQueueKeyState(UINT virtualKey, bool down);
void SetAsyncKeyState(UINT virtualKey, bool down);
// Shift, Ctrl and Alt as the backend reports them with each event, so that a
// missed key-up cannot leave a modifier stuck.
void SyncQueueModifiers(unsigned mods);
void SyncAsyncModifiers(unsigned mods);
bool QueueKeyDown(UINT virtualKey);
WPARAM MouseKeyFlags(); // MK_ flags from the queue state
POINT CursorPosition();
void SetCursorPosition(POINT screenPoint);
void ResetKeyboardState();

} // namespace platform::user
