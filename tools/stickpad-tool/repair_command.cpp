// Runs a repair and prints what it did.

#include "repair_command.h"

#include "tool_command.h"

#include <ostream>

namespace stickpad::tool {

// `directory` keeps the caller's value when no folder is given. On false, both outputs may already
// be partly set.
bool ParseRepairArguments(const std::vector<std::string>& args, std::string& directory, RepairOptions& options)
{
    bool folderGiven = false;
    for (const std::string& arg : args) {
        if (arg == "--adopt-orphans") {
            options.adoptOrphans = true;
        } else if (arg.rfind("--", 0) == 0 || folderGiven) {
            return false; // "./--name" names a folder that starts so
        } else {
            // Only a double dash marks an option, so "-x" is taken as a folder.
            directory = arg;
            folderGiven = true;
        }
    }
    return true;
}

int RunRepair(const store::StoreFolder& folder, const RepairOptions& options, std::ostream& out, std::ostream& err)
{
    const RepairReport report = RepairStore(folder, options);
    // The backup and the changes are printed before the outcome is looked at, so a repair that
    // stopped half way still shows them; the error text below refers to that list.
    if (!report.backup.empty())
        out << "backup: " << report.backup << " (" << report.backupFiles << " files)\n";
    // Level 0 stands for the store as a whole.
    for (const Finding& change : report.changes)
        out << (change.level == 0 ? "store" : "level " + std::to_string(change.level)) << ": " << change.what
            << '\n';
    if (!report.ok) {
        err << "stickpad-tool: repair: " << report.error << '\n'
            << (report.changes.empty() ? "nothing was changed\n" : "only the changes listed were made\n");
        return ExitCannot;
    }
    // Orphans are only told, and do not alter the exit status.
    for (int32_t orphan : report.orphansLeft)
        out << "orphan: level " << orphan << " (a note file no item reaches; --adopt-orphans hangs it under \""
            << FoundNotesText << "\")\n";
    out << (report.changes.empty() ? std::string("nothing to repair")
                                   : "repaired: " + std::to_string(report.changes.size()) + " change(s)")
        << '\n';
    return ExitOk;
}

} // namespace stickpad::tool
