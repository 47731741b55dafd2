#pragma once
// The clipboard, kept in the backend (the desktop's clipboard) as text. The
// program sees CF_TEXT as a global memory block; the backend carries the
// program's text (CR LF line breaks) and turns it into what the desktop
// expects.

#include "platform/types.h"

namespace platform::user {

void ClipboardOwnerGone(HWND hwnd);
void ShutdownClipboard();

} // namespace platform::user
