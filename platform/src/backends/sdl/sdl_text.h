#pragma once
// Text crossing between the platform and the desktop. The platform's texts
// are bytes, shown as UTF-8 where they are valid UTF-8 and as Windows-1252
// elsewhere; the desktop (titles, the clipboard, typed text) speaks valid
// UTF-8 only.

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

// Platform bytes as valid UTF-8 (bytes outside UTF-8 read as Windows-1252):
// for window titles and the clipboard.
std::string Utf8FromPlatformText(std::string_view bytes);

// Typed text split into its characters, each as its UTF-8 bytes; control
// characters and bytes that are not valid UTF-8 are left out (they never
// reach the platform as typed text).
std::vector<std::string> TypedCharacters(std::string_view utf8);

} // namespace platform::sdl
