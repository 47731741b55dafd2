// Each document is written as soon as the walk reaches its level, so only one
// level's texts are held at a time, however large the store.

#include "export/store_export.h"

#include "export/export_folder.h"

namespace stickpad::tool {

ExportReport ExportStore(const store::StoreFolder& folder, const std::string& target, ExportFormat format)
{
    ExportReport report;
    std::string setting;
    // The top level is settled before the target is opened, so a store with a bad setting leaves
    // no folder behind.
    const std::optional<int32_t> top = TopLevel(folder, setting);
    if (!top) {
        report.error = "TopFile \"" + DisplayLine(setting) + "\" is not a level number";
        return report;
    }
    ExportFolder out;
    if (!out.Open(target, report.error))
        return report;
    // For Markdown the && stops before Write. A failure here is carried into the walk, where the
    // visitor then writes nothing.
    bool failed = format == ExportFormat::Html && !out.Write(StyleSheetName, StyleSheet(), report.error);
    std::vector<bool> reached;
    std::vector<Finding> links = WalkTree(
        folder, *top,
        [&](const LevelVisit& level) {
            // The visitor has no way to end the walk from here, so later levels are passed over
            // and report.error keeps the first failure.
            if (failed)
                return;
            // An unreadable note is a finding, not a failure: its level still gets a document
            // below.
            if (level.note.state == store::FileState::Unreadable)
                report.findings.push_back({level.number, "note file cannot be read: " + level.note.error});
            failed = !out.Write(DocumentName(level.number, level.isTop, format), LevelDocument(level, *top, format),
                                report.error);
            report.documents += failed ? 0 : 1;
        },
        reached);
    // Finish runs only when every write succeeded, so that an incomplete set is never renamed into
    // place.
    if (failed || !out.Finish(report.error)) {
        out.Discard();
        report.documents = 0;
        return report;
    }
    for (Finding& finding : links)
        report.findings.push_back({finding.level, finding.what + " (shown without a link)"});
    report.written = true;
    return report;
}

bool ParseExportArguments(const std::vector<std::string>& args, ExportRequest& request, std::string& error)
{
    bool haveStore = false, haveFormat = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--to" || arg == "--format") {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // The value is taken as it stands, even when it starts with a dash, and a repeated
            // option replaces the earlier one.
            const std::string& value = args[++i];
            if (arg == "--to") {
                request.target = value;
            } else if (value == "md" || value == "html") {
                request.format = value == "md" ? ExportFormat::Markdown : ExportFormat::Html;
                haveFormat = true;
            } else {
                error = "--format is md or html, not \"" + DisplayLine(value) + "\"";
                return false;
            }
        } else if (!haveStore && !(arg.size() > 1 && arg[0] == '-')) {
            // A lone "-" is taken as a folder name; anything longer that starts with a dash is
            // refused, as is a second folder.
            request.store = arg;
            haveStore = true;
        } else {
            error = "unexpected argument \"" + DisplayLine(arg) + "\"";
            return false;
        }
    }
    // An empty value for --to counts as none given. When both options are lacking, the message
    // names --to.
    if (request.target.empty() || !haveFormat) {
        error = request.target.empty() ? "--to DIR is needed" : "--format md|html is needed";
        return false;
    }
    return true;
}

} // namespace stickpad::tool
