// Markdown documents are a numbered list whose items keep their lines with
// hard breaks (a backslash at the end of each line but the last), every line
// indented to the item's text so that it stays inside the item. HTML
// documents are an ordered list whose items keep their lines with <br>; the
// style sheet keeps their blanks. A page may run nothing and load nothing
// but its style sheet, should a text ever get past the escaping.

#include "export/export_document.h"

#include "export/export_text.h"

namespace stickpad::tool {

namespace {

std::string Title(const LevelVisit& level)
{
    return level.isTop ? "Top level (level " + std::to_string(level.number) + ")"
                       : "Level " + std::to_string(level.number);
}

// The way here from the top, its last steps only in a deep tree: a full path
// in every document would make a chain of levels cost the square of its
// length on disk, and the links up lead the rest of the way.
std::string PathText(const LevelVisit& level)
{
    constexpr size_t ShownSteps = 8;
    size_t depth = 0;
    const std::vector<std::string> steps = level.Path(ShownSteps, &depth);
    std::string path = depth > steps.size() ? "Top level > ..." : "Top level";
    for (const std::string& step : steps)
        path += " > " + (step.empty() ? std::string("(empty item)") : step);
    return DecodeItemText(path);
}

// The level an item links to (0 when none).
int32_t LinkOf(const LevelVisit& level, size_t k)
{
    if (k == 0 && !level.isTop && level.items[0].text == store::BackItemText)
        return level.parent;
    return k < level.links.size() ? level.links[k] : 0;
}

std::string MarkdownItem(size_t number, const std::string& text, const std::string& target)
{
    const std::string marker = std::to_string(number) + ". ";
    const std::string indent(marker.size(), ' ');
    std::string out = marker;
    const std::vector<std::string_view> lines = SplitLines(text);
    if (!target.empty())
        out += '[';
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\\\n" + indent;
        if (!(lines.size() == 1 && lines[0].empty()))
            out += MarkdownLine(lines[i]);
    }
    if (!target.empty())
        out += (text.empty() ? "\\(empty item\\)" : "") + std::string("](") + target + ")";
    return out + '\n';
}

std::string MarkdownDocument(const LevelVisit& level, int32_t top)
{
    std::string out = "# " + Title(level) + "\n\n";
    if (!level.isTop)
        out += MarkdownLine(PathText(level)) + "\n\n";
    if (level.note.state == store::FileState::Unreadable)
        out += MarkdownLine("The note file of this level cannot be read: " + DecodeItemText(level.note.error)) +
               "\n\n";
    for (size_t k = 0; k < level.items.size(); ++k) {
        const int32_t link = LinkOf(level, k);
        out += MarkdownItem(k + 1, DecodeItemText(level.items[k].text),
                            link ? DocumentName(link, link == top, ExportFormat::Markdown) : "");
    }
    return out;
}

std::string HtmlLines(const std::string& text)
{
    std::string out;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i > 0 ? "<br>" : "") + HtmlText(lines[i]);
    return out;
}

std::string HtmlDocument(const LevelVisit& level, int32_t top)
{
    const std::string title = HtmlText(Title(level));
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'self'\">\n"
                      "<title>" +
                      title + "</title>\n<link rel=\"stylesheet\" href=\"" + StyleSheetName +
                      "\">\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    if (!level.isTop)
        out += "<p class=\"path\">" + HtmlText(PathText(level)) + "</p>\n";
    if (level.note.state == store::FileState::Unreadable)
        out += "<p class=\"error\">The note file of this level cannot be read: " +
               HtmlText(DecodeItemText(level.note.error)) + "</p>\n";
    out += "<ol>\n";
    for (size_t k = 0; k < level.items.size(); ++k) {
        const int32_t link = LinkOf(level, k);
        const std::string text = HtmlLines(DecodeItemText(level.items[k].text));
        if (link)
            out += "<li><a href=\"" + DocumentName(link, link == top, ExportFormat::Html) + "\">" +
                   (text.empty() ? "(empty item)" : text) + "</a></li>\n";
        else
            out += "<li>" + text + "</li>\n";
    }
    return out + "</ol>\n</body>\n</html>\n";
}

} // namespace

std::string DocumentName(int32_t level, bool isTop, ExportFormat format)
{
    return (isTop ? std::string("index") : std::to_string(level)) + (format == ExportFormat::Html ? ".html" : ".md");
}

std::string StyleSheet()
{
    return "body { font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; }\n"
           "li { white-space: pre-wrap; margin: 0.3em 0; }\n"
           ".path { color: #555; }\n"
           ".error { color: #a00; }\n";
}

std::string LevelDocument(const LevelVisit& level, int32_t top, ExportFormat format)
{
    return format == ExportFormat::Html ? HtmlDocument(level, top) : MarkdownDocument(level, top);
}

} // namespace stickpad::tool
