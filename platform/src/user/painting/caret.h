#pragma once
// The one caret of the process: its owner, size, place, hide count and blink.
// It is drawn by inverting its rectangle, so painting under it must take it
// off first and put it back after (BeginPaint and EndPaint do that).

#include "platform/types.h"

namespace platform::user {

void HideCaretForPaint(HWND hwnd);
void RestoreCaretAfterPaint(HWND hwnd);
void DestroyCaretOf(HWND hwnd);
void ShutdownCaret();

} // namespace platform::user
