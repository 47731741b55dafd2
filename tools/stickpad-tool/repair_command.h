#pragma once
// The command line of `repair`: its arguments and what it prints (one line
// per change, with its level; the backup folder; the orphans left).

#include "store_repair.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace stickpad::tool {

// `args` are the arguments after "repair": an optional folder and
// "--adopt-orphans", in either order. False when they are not that.
bool ParseRepairArguments(const std::vector<std::string>& args, std::string& directory, RepairOptions& options);

// Exit status: 0 repaired or nothing to repair, 2 refused or stopped.
int RunRepair(const store::StoreFolder& folder, const RepairOptions& options, std::ostream& out, std::ostream& err);

} // namespace stickpad::tool
