#pragma once
#pragma GCC visibility push(default)
// Starting and stopping the platform, and choosing its display backend.
// A program calls PlatformInit once before its first window; tests call it in
// each fixture and PlatformShutdown after, which destroys every window, timer,
// menu, GDI object and registered class of the program so the next test
// starts clean.

#include "platform/types.h"

enum class BackendKind {
    Headless, // surfaces in memory, input injected by tests (platform/headless.h)
    Sdl,      // real windows on the desktop
};

struct PlatformOptions {
    BackendKind backend = BackendKind::Sdl;
    // Headless screen size in pixels.
    int screenWidth = 1024;
    int screenHeight = 768;
};

// Answers FALSE, with a reason on stderr, when the backend cannot start.
BOOL PlatformInit(const PlatformOptions& options);
void PlatformShutdown();
BOOL PlatformIsRunning();
const char* PlatformBackendName();
const char* PlatformVersion();

#pragma GCC visibility pop
