#pragma once
// The system colour table and one stock brush per system colour.

namespace platform::gdi {

// Sets the default colour scheme and makes the system colour brushes.
void InitSysColors();
void ShutdownSysColors();

} // namespace platform::gdi
