#pragma once
// Setting HwndParam: the check that may refuse a window, and the subclassing
// that follows a passed check at run time.

#include "host/types.h"

namespace msgtap {

// Answers 0 when `hwnd` may be subclassed, else one of the library's error
// numbers after a warning beep, its text handed to the host.
LONG CheckHwndParam(HWND hwnd);
// Puts SUBCLASSWNDPROC in front of `hwnd`'s procedure on behalf of `control`.
void SubclassWindow(HCTL control, HWND hwnd);

} // namespace msgtap
