#pragma once
// `repair`: mends what `check` finds, in the one way for each that loses no
// byte on disk, and says what it changed, level by level.
//
// - It runs only while it holds the program's running-copy lock (the program
//   would save its shown level over the repair), and only with a backup of
//   the store made and read back first (store_backup.h).
// - An unfinished save is finished first through the store's own journal,
//   as the program's next start would finish it; a journal that cannot be
//   applied stops the repair, since it would set its level's keys at the
//   next start whatever the repair wrote.
// - Levels are read with the program's reading code, and each mended level
//   is written through the store's atomic save (journal, note file, keys),
//   so a repair killed half-way leaves every level old or new and the next
//   repair goes on from there:
//   * the lengths are fitted to the items the note file is read as (no byte
//     is lost: bytes past the lengths are an item of their own), and the
//     child list to as many items;
//   * a child that is not a level number, names no level, or names a level
//     that another item reached first (in the walk's order) is set to 0;
//   * every level below the top starts with its back item, leading to the
//     level that reaches it (added when there is none);
//   * with adoptOrphans, note files that no item reaches are hung under a
//     new level, reached by a new last item "Found notes" of the top level:
//     the orphans that no other orphan reaches (and, for a ring of orphans,
//     its lowest level) get an item there each, the rest stay below them;
//   * NextFileNumber is raised above every level in use.
// - A store that is whole is left alone: a second repair changes no byte.

#include "store_walk.h"

#include <string>
#include <string_view>
#include <vector>

namespace stickpad::tool {

inline constexpr std::string_view FoundNotesText = "Found notes";

struct RepairOptions {
    bool adoptOrphans = false;
};

struct RepairReport {
    bool ok = false;
    std::string error;              // why the repair was refused or stopped, when !ok
    std::string backup;             // the backup folder, when one was made
    int backupFiles = 0;
    std::vector<Finding> changes;   // what was changed, in order (level 0: the store)
    std::vector<int32_t> orphansLeft; // note files no item reaches after the repair
};

RepairReport RepairStore(const store::StoreFolder& folder, const RepairOptions& options);

} // namespace stickpad::tool
