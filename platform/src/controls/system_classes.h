#pragma once
// The platform's own window classes ("ListBox", "Edit", "Button", "Static",
// "ScrollBar"). PlatformInit registers them once the window manager is up;
// PlatformShutdown forgets every class, these included.

namespace platform::controls {

void RegisterSystemClasses();

} // namespace platform::controls
