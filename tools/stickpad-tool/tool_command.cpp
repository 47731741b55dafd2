// Parses the command line, makes sure the folder holds a store, runs the
// command and prints its findings.

#include "tool_command.h"

#include "export/export_command.h"
#include "repair_command.h"
#include "store_check.h"
#include "store_search.h"

#include <filesystem>
#include <ostream>

namespace stickpad::tool {

namespace {

// Printed alone when no command matches or the arguments don't fit, and after the specific error
// when export's arguments fail to parse.
constexpr const char* Usage = "usage: stickpad-tool check [FOLDER]\n"
                              "       stickpad-tool search [FOLDER] TEXT\n"
                              "       stickpad-tool repair [FOLDER] [--adopt-orphans]\n"
                              "       stickpad-tool export [FOLDER] --to DIR --format md|html\n";

// Nothing printed and true when the folder holds a store; else says why.
bool OpenStore(const std::string& directory, store::StoreFolder& folder, std::ostream& err)
{
    // The error_code overload doesn't throw: a path that can't be queried counts as no folder and
    // gets the same message.
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        err << "stickpad-tool: " << directory << ": no such folder\n";
        return false;
    }
    // Must be set before HoldsStore, which looks at the store through this object. The caller goes
    // on to use the same object once this returns true.
    folder.directory = directory;
    if (!HoldsStore(folder)) {
        err << "stickpad-tool: " << directory << ": holds no note store (no stickpad.ini, no top note file)\n";
        return false;
    }
    return true;
}

std::string Where(int32_t level)
{
    // Level 0 stands for the store as a whole, so a finding at level 3 prints as "level 3: ..."
    // and one at level 0 as "store: ...".
    return level == 0 ? "store" : "level " + std::to_string(level);
}

int RunCheck(const store::StoreFolder& folder, std::ostream& out)
{
    const CheckReport report = CheckStore(folder);
    for (const Finding& finding : report.findings)
        out << Where(finding.level) << ": " << finding.what << '\n';
    for (int32_t orphan : report.orphans)
        out << "orphan: level " << orphan << " (a note file no item reaches)\n";
    // The number counts findings only. With two findings and one orphan, a damaged store reports
    // "2 problem(s)", though three lines precede it.
    out << (report.Whole() ? "store is whole" : "store is damaged: " + std::to_string(report.findings.size()) +
                                                    " problem(s)")
        << '\n';
    return report.Whole() ? ExitOk : ExitNo;
}

int RunSearch(const store::StoreFolder& folder, const std::string& text, std::ostream& out, std::ostream& err)
{
    // Without the settings the walk would see no index and no top: a search
    // that then finds nothing would be a wrong answer, not "not found".
    if (store::ProbeFile(folder.IniPath()) == store::FileState::Unreadable) {
        err << "stickpad-tool: " << folder.IniPath() << ": cannot be read\n";
        return ExitCannot;
    }
    std::string setting;
    // On failure the message quotes the setting that TopLevel was handed to fill, passed through
    // DisplayLine first.
    if (!TopLevel(folder, setting)) {
        err << "stickpad-tool: TopFile \"" << DisplayLine(setting) << "\" is not a level number\n";
        return ExitCannot;
    }
    const std::vector<std::string> lines = SearchStore(folder, text);
    for (const std::string& line : lines)
        out << line << '\n';
    // No match prints nothing; only the exit status tells the caller.
    return lines.empty() ? ExitNo : ExitOk;
}

} // namespace

// Each branch parses its arguments, opens the folder through OpenStore, then hands over to its Run
// function, whose result becomes the exit status. A command with a wrong argument count matches no
// branch and falls through to the usage text.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const std::string command = args.empty() ? "" : args[0];
        store::StoreFolder folder;
        if (command == "check" && args.size() <= 2) {
            if (!OpenStore(args.size() == 2 ? args[1] : ".", folder, err))
                return ExitCannot;
            return RunCheck(folder, out);
        }
        if (command == "search" && (args.size() == 2 || args.size() == 3)) {
            // The text is always the last argument: "search milk" looks in the current folder,
            // "search notes milk" in notes.
            const std::string& text = args.back();
            if (text.empty()) {
                err << "stickpad-tool: search: the text to find is empty\n";
                return ExitCannot;
            }
            if (!OpenStore(args.size() == 3 ? args[1] : ".", folder, err))
                return ExitCannot;
            return RunSearch(folder, text, out, err);
        }
        if (command == "repair") {
            std::string directory = ".";
            RepairOptions options;
            // Skipping the command name is valid because args[0] matched "repair", so args isn't
            // empty. A failed parse falls through to the usage text.
            if (ParseRepairArguments({args.begin() + 1, args.end()}, directory, options)) {
                if (!OpenStore(directory, folder, err))
                    return ExitCannot;
                return RunRepair(folder, options, out, err);
            }
        }
        if (command == "export") {
            ExportRequest request;
            std::string error;
            // Takes the whole argument list, command name included, unlike the repair parser.
            if (!ParseExportArguments(args, request, error)) {
                err << "stickpad-tool: export: " << error << '\n' << Usage;
                return ExitCannot;
            }
            if (!OpenStore(request.store, folder, err))
                return ExitCannot;
            return RunExport(folder, request, out, err);
        }
        err << Usage;
        return ExitCannot;
    } catch (const std::exception& failure) {
        // Findings already written to out stay there; the status still becomes ExitCannot.
        err << "stickpad-tool: " << failure.what() << '\n';
        return ExitCannot;
    }
}

} // namespace stickpad::tool
