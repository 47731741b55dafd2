#include "export/export_command.h"

#include "tool_command.h"

#include <ostream>

namespace stickpad::tool {

int RunExport(const store::StoreFolder& folder, const ExportRequest& request, std::ostream& out, std::ostream& err)
{
    // Without the settings there is no index: the export would show every
    // level as one unsplit item without links, which is not the tree.
    if (store::ProbeFile(folder.IniPath()) == store::FileState::Unreadable) {
        err << "stickpad-tool: " << folder.IniPath() << ": cannot be read\n";
        return ExitCannot;
    }
    const ExportReport report = ExportStore(folder, request.target, request.format);
    if (!report.written) {
        err << "stickpad-tool: export: " << report.error << "; nothing was written\n";
        return ExitCannot;
    }
    for (const Finding& finding : report.findings)
        err << "stickpad-tool: export: level " << finding.level << ": " << finding.what << '\n';
    out << "exported " << report.documents << " level(s) to " << request.target << '\n';
    return report.findings.empty() ? ExitOk : ExitNo;
}

} // namespace stickpad::tool
