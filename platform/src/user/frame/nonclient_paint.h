#pragma once
// The default painting of a window's non-client area: frame, caption and its
// boxes, menu bar, scroll bars.

#include "platform/types.h"

namespace platform::user {

void PaintNonClient(HWND hwnd);
// Makes PaintNonClient the painter that DefWindowProc's WM_NCPAINT calls.
void InstallNonClientPainter();

} // namespace platform::user
