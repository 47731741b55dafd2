#pragma once
// The platform started once per fuzzing process, on the headless backend:
// the readers make GDI objects, which need a running platform.

#include "platform/platform.h"

#include <cstdlib>

namespace fuzzing {

inline void StartPlatformOnce()
{
    static const bool started = [] {
        PlatformOptions options;
        options.backend = BackendKind::Headless;
        return PlatformInit(options) != FALSE;
    }();
    if (!started)
        std::abort();
}

} // namespace fuzzing
