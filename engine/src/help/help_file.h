#pragma once
// Reading a help file, which comes from outside the program: only a regular
// file is read, never more than MaxHelpFileBytes, and opening it never
// waits (a FIFO or a device named as the help file is refused at once, not
// read until memory runs out or blocked on).

#include <cstddef>
#include <optional>
#include <string>

namespace engine::help {

constexpr size_t MaxHelpFileBytes = size_t(16) << 20;

// The file's bytes, or nothing with `reason` saying why they cannot be read.
std::optional<std::string> ReadHelpFile(const char* path, std::string& reason);

} // namespace engine::help
