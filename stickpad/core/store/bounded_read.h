#pragma once
// The one careful reader of the store's outside files (note files and the
// settings file): opened without blocking, refused unless a regular file no
// larger than MaxNoteFileBytes, read in a loop. Private to the store.

#include "store/note_store.h"

#include <string>

namespace stickpad::store::detail {

enum class KeepBytes { Yes, No };

// Never throws: a lack of memory makes the file Unreadable.
FileRead ReadBounded(const std::string& path, KeepBytes keep);

} // namespace stickpad::store::detail
