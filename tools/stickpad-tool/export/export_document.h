#pragma once
// One level as one document of an export: a heading, the path of items that
// leads to it from the top, and its items in order, each with its lines. An
// item the walk went on from links to that level's document; the back item
// links to the parent's.

#include "store_walk.h"

#include <string>

namespace stickpad::tool {

enum class ExportFormat { Markdown, Html };

// The file of a level's document: "index.md" for the top level, "N.md" for
// level N (".html" for HTML). Named by number only, never by item text.
std::string DocumentName(int32_t level, bool isTop, ExportFormat format);

// The name of the style sheet that every HTML document links to, and its text.
inline constexpr const char* StyleSheetName = "style.css";
std::string StyleSheet();

// The document of a level; `top` is the top level's number. A note file that
// could not be read is said so at the top of the document.
std::string LevelDocument(const LevelVisit& level, int32_t top, ExportFormat format);

} // namespace stickpad::tool
