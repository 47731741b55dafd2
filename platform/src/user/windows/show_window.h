#pragma once
// Showing, hiding, minimising, maximising and restoring windows, and the
// geometry changes the desktop reports for native windows.

#include "backends/backend.h"
#include "user/windows/window.h"

namespace platform::user {

void ApplyNativeGeometry(Window* window, const RECT& screenRect, InputSink::State state);

} // namespace platform::user
