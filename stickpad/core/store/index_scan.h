#pragma once
// One pass over the key lines of every "Index" section of a settings file,
// for questions about all levels at once (which numbers are in use), where a
// profile lookup per key would parse the whole file once per level.
//
// Lines are read as the profile reader reads them (LF or CR LF ends, `[name]`
// sections, `key=value` split at the first `=`, blanks and tabs trimmed,
// `;` comments, names without regard to ASCII case), except that a section or
// key that appears twice is visited each time and a byte-order mark at the
// start is skipped: the answers err towards more numbers in use, never fewer.

#include <functional>
#include <string_view>

namespace stickpad::store::detail {

using IndexKeyVisitor = std::function<void(std::string_view key, std::string_view value)>;

// Calls `visit` for each key line of the Index sections of `text`.
void ScanIndexSection(std::string_view text, const IndexKeyVisitor& visit);

// Whether `text` starts with `prefix`, without regard to ASCII case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace stickpad::store::detail
