#pragma once
// The SDL2 display backend: one borderless native window per top-level
// window on an X11 or Wayland desktop (or under Xvfb). Nothing of SDL is seen
// through this header.

#include "backends/backend.h"

#include <memory>

namespace platform {

// Opens the display and answers the backend, or nullptr (with the reason on
// stderr) when no display can be had.
std::unique_ptr<Backend> CreateSdlBackend();

} // namespace platform
