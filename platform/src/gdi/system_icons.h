#pragma once
// The standard icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK) drawn by the platform itself, and the
// standard cursors (IDC_ARROW and the rest). They are stock objects, made on
// first use.

#include "platform/types.h"

namespace platform::gdi {

// 0 for a number that names no standard icon or cursor.
HICON SystemIcon(WORD id);
HCURSOR SystemCursor(WORD id);
// Forgets the handles (the objects go with the table at shutdown).
void ResetSystemIcons();

} // namespace platform::gdi
