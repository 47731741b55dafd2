#pragma once
// Start and stop of the platform's parts, in the order PlatformInit and
// PlatformShutdown call them: kernel, GDI, window manager (which registers the
// system classes), and back in reverse. Each Shutdown frees everything its
// part holds so that the next PlatformInit starts from nothing.

namespace platform {

class Backend;

void InitKernel();
void ShutdownKernel();
void InitGdi();
void ShutdownGdi();

// The backend of the running platform (never null between Init and Shutdown).
Backend& CurrentBackend();

} // namespace platform
