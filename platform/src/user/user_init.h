#pragma once
// Start and stop of the window manager. Shutdown destroys every window (their
// procedures see WM_DESTROY and WM_NCDESTROY as usual), then forgets timers,
// classes, the queue, the caret and the clipboard, so the next start begins
// from nothing.

namespace platform::user {

void InitUser();
void ShutdownUser();
// The backend's screen changed size: the desktop window follows.
void RefreshScreenSize();

} // namespace platform::user
