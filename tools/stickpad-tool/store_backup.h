#pragma once
// The backup a repair makes before it changes anything: a folder inside the
// store's folder, `.stickpad-backup-YYYYMMDD-HHMMSS` (local time; "-2", "-3",
// ... when that name is taken), holding a copy of stickpad.ini, of every note
// file and of an unfinished save's journal. Its name starts with a dot, so it
// is never taken for a level, and it sits in the one folder a repair must be
// able to write anyway. Each copy is written through a temporary file and read
// back; a backup that cannot be made whole is removed and reported, so that no
// repair goes on without one.

#include "store/note_store.h"

#include <string>

namespace stickpad::tool {

struct BackupMade {
    bool ok = false;
    std::string folder; // the backup folder, when ok
    int files = 0;      // how many files it holds
    std::string error;  // what failed, when !ok
};

inline constexpr std::string_view BackupPrefix = ".stickpad-backup-";

BackupMade BackUpStore(const store::StoreFolder& folder);

} // namespace stickpad::tool
