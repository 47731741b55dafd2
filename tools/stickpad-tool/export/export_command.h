#pragma once
// `stickpad-tool export`: runs an export request on an open store and prints
// what it did and what is wrong with the store.

#include "export/store_export.h"

#include <iosfwd>

namespace stickpad::tool {

// ExitOk when every document is written and the store had nothing wrong,
// ExitNo when they are written but some items could not be linked or some
// note files not read (each said on `err`), ExitCannot when nothing is written.
int RunExport(const store::StoreFolder& folder, const ExportRequest& request, std::ostream& out, std::ostream& err);

} // namespace stickpad::tool
