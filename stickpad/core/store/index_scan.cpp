/*
 * Walks the text once, cutting off one line at a time, and hands the visitor keys and values as
 * views into the caller's text, valid only while that text lives. The one state carried between
 * lines is whether the latest section header named Index. Trimming and case-blind comparison serve
 * both headers and keys.
 */
#include "index_scan.h"

namespace stickpad::store::detail {
namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // With equal sizes, a prefix match covers the whole text.
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

} // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

void ScanIndexSection(std::string_view text, const IndexKeyVisitor& visit)
{
    // A byte-order mark would otherwise hide a first line of "[Index]".
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    bool inIndex = false;
    while (!text.empty()) {
        size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        // A last line without LF needs its own case: npos + 1 wraps to 0, which would remove
        // nothing and loop forever.
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == ';')
            continue;
        if (trimmed.front() == '[') {
            size_t close = trimmed.find(']');
            // An opening bracket without a closing one is no header; the line falls through as a
            // possible key line.
            if (close != std::string_view::npos) {
                inIndex = EqualsIgnoringCase(Trim(trimmed.substr(1, close - 1)), "Index");
                continue;
            }
        }
        if (!inIndex)
            continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, equals));
        // "=5" is skipped, while "a=" is visited with an empty value.
        if (!key.empty())
            visit(key, Trim(line.substr(equals + 1)));
    }
}

} // namespace stickpad::store::detail
