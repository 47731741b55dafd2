#pragma once
// The integer scale of the display: each platform pixel is shown as
// scale x scale native pixels, and input coordinates are divided by it, so
// the platform keeps its own pixel coordinates and nothing is blurred.

#include <optional>

namespace platform::sdl {

constexpr int MaxScale = 8;

// The scale from, in this order, our own setting (STICKPAD_SCALE), the
// desktop's integer scale (GDK_SCALE) and the desktop's font resolution
// (Xft.dpi / 96, rounded); 1 when none of them gives a usable number.
int ChooseScale(const char* stickpadScale, const char* gdkScale, std::optional<int> xftDpi);

// The Xft.dpi value of an X resource database string ("Xft.dpi:\t192\n...").
std::optional<int> XftDpiFromResources(const char* resources);

} // namespace platform::sdl
