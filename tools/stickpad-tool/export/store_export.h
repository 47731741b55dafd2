#pragma once
// `export`: the whole tree as one document per level in a folder of its own
// (export_document.h has the layout), walked as check and search walk it.
// The folder is flat: every level's document sits beside the others and the
// tree's shape is in the links (each level links down to its levels and its
// back item up to its parent), so that a tree of any depth fits in paths of
// a few characters.

#include "export/export_document.h"
#include "store_walk.h"

#include <string>
#include <vector>

namespace stickpad::tool {

struct ExportReport {
    bool written = false; // every document is in place
    std::string error;    // why nothing was written, when !written
    size_t documents = 0;
    // What is wrong with the store: items whose level could not be reached
    // (shown without a link) and note files that could not be read.
    std::vector<Finding> findings;
};

ExportReport ExportStore(const store::StoreFolder& folder, const std::string& target, ExportFormat format);

// The command's arguments after "export": [FOLDER] --to DIR --format md|html.
struct ExportRequest {
    std::string store = ".";
    std::string target;
    ExportFormat format = ExportFormat::Markdown;
};
// False with the reason in `error` when the arguments do not make a request.
bool ParseExportArguments(const std::vector<std::string>& args, ExportRequest& request, std::string& error);

} // namespace stickpad::tool
