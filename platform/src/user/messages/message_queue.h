#pragma once
// The message queue of the process: posted messages in the order they were
// posted, then input, then WM_QUIT, then WM_PAINT for windows whose update
// region is not empty, then WM_TIMER for due timers. WM_PAINT and WM_TIMER are
// never queued: they are made when nothing else is waiting.

#include "platform/types.h"

namespace platform::user {

void DropQueuedMessagesFor(HWND hwnd);
void ResetMessageQueue();
bool MessageMatches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax);
bool InRange(UINT message, UINT filterMin, UINT filterMax);

} // namespace platform::user
