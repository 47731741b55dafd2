#pragma once
// Line breaks across the clipboard. Inside the platform a line break is CR LF
// (the Edit box's text, the program's notes); the Linux desktop speaks LF.
// Text going out loses the CR of each CR LF; text coming in gets a CR before
// each bare LF. A CR LF that comes in is kept whole, and a CR on its own is
// left as it is both ways, so no byte is ever made or lost but a CR of a
// line break.

#include <string>
#include <string_view>

namespace platform::user {

std::string DesktopTextFromPlatform(std::string_view text);
std::string PlatformTextFromDesktop(std::string_view text);

} // namespace platform::user
