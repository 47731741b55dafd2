/*
 * Finds and edits sections and keys in the text of a profile file held as one string, with no
 * table of its lines. LineAt cuts and classifies a single line; FindSection and SectionNames walk
 * the text with it, so each query scans again from the start. An edit never touches the stored
 * text: it finds the offsets of a span and returns a new string spliced around them, or nullopt
 * when a removal finds nothing to remove. Names and values are handed out as views into the stored
 * text, so they are valid only while that ProfileText lives.
 */
#include "kernel/profile_file.h"

#include "kernel/ascii.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace platform::kernel {
namespace {

std::string LowerCopy(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
    return lower;
}

// Names once each, compared without regard to case, in first-seen order.
class UniqueNames {
public:
    void Add(std::string_view name)
    {
        // The set owns lowered copies, while the list keeps the caller's view, so a name comes out
        // in the spelling of its first occurrence.
        if (m_seen.insert(LowerCopy(name)).second)
            m_names.push_back(name);
    }
    std::vector<std::string_view> Take() { return std::move(m_names); }

private:
    std::unordered_set<std::string> m_seen;
    std::vector<std::string_view> m_names;
};

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool HasLineBreak(std::string_view text)
{
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

} // namespace

// `begin` must be the start of a line. `end` is where the next line starts and `contentEnd` is
// where the text stops: for "a=1\r\n" at 0, `contentEnd` is 3 and `end` is 5. Scans move on by
// `end`, edits cut at these offsets.
ProfileText::Line ProfileText::LineAt(size_t begin) const
{
    const std::string_view text(m_text);
    Line line;
    line.begin = begin;
    const void* lf = std::memchr(text.data() + begin, '\n', text.size() - begin);
    if (!lf) {
        // The last line without LF: a CR that ends the file is its line end,
        // not part of its value.
        line.contentEnd = line.end = text.size();
        if (line.end > begin && text[line.end - 1] == '\r')
            line.contentEnd = line.end - 1;
    } else {
        size_t at = size_t(static_cast<const char*>(lf) - text.data());
        line.end = at + 1;
        line.contentEnd = (at > begin && text[at - 1] == '\r') ? at - 1 : at;
    }
    // A byte-order mark before the first line is no part of it: the line
    // starts after it, so that an edit of the line keeps the mark.
    if (begin == 0 && text.substr(0, std::min(line.contentEnd, Utf8Bom.size())) == Utf8Bom)
        line.begin = Utf8Bom.size();
    std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
    std::string_view trimmed = TrimBlanks(content);
    if (trimmed.empty() || trimmed[0] == ';')
        return line;
    // Text after the first ']' is ignored. A '[' line without any ']' falls through to the key
    // test, so "[a=b" is read as the key "[a".
    if (trimmed[0] == '[') {
        size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = TrimBlanks(trimmed.substr(1, close - 1));
            return line;
        }
    }
    // The first '=' splits the line, so a value may hold more of them. A line with nothing before
    // its '=' is not a key.
    size_t equals = content.find('=');
    if (equals != std::string_view::npos) {
        std::string_view key = TrimBlanks(content.substr(0, equals));
        if (!key.empty()) {
            line.kind = Kind::Key;
            line.name = key;
            line.value = TrimBlanks(content.substr(equals + 1));
        }
    }
    return line;
}

// Steps over a final LF first, or the search would find that one: in "a\nb\n" it starts before
// offset 3, finds the LF at 1 and returns the line at 2.
ProfileText::Line ProfileText::LastLine() const
{
    size_t begin = m_text.size();
    if (begin > 0 && m_text[begin - 1] == '\n')
        --begin;
    size_t lf = begin == 0 ? std::string::npos : m_text.rfind('\n', begin - 1);
    return LineAt(lf == std::string::npos ? 0 : lf + 1);
}

// The first section with the name wins, and in it the first key with the name; later duplicates
// are not looked at. `lastKey` starts as the header, so a section without keys still has a valid
// span. With Scan::ToKey a hit ends the walk, so `lastKey` is the section's real last key only
// when the key was not found or the scan is ToSectionEnd.
std::optional<ProfileText::SectionSpan> ProfileText::FindSection(std::string_view section, std::string_view key,
                                                                 Scan scan) const
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    size_t at = 0;
    std::optional<SectionSpan> span;
    while (at < m_text.size() && !span) {
        Line line = LineAt(at);
        at = line.end;
        if (line.kind == Kind::Section && EqualsIgnoringCase(line.name, section))
            span = SectionSpan{line, line, std::nullopt};
    }
    while (span && at < m_text.size()) {
        Line line = LineAt(at);
        if (line.kind == Kind::Section)
            break;
        at = line.end;
        if (line.kind != Kind::Key)
            continue;
        span->lastKey = line;
        if (!span->key && !key.empty() && EqualsIgnoringCase(line.name, key)) {
            span->key = line;
            if (scan == Scan::ToKey)
                break;
        }
    }
    return span;
}

std::string_view ProfileText::LineEndToAdd(const Line& line) const
{
    if (line.end > line.contentEnd && m_text[line.end - 1] == '\n')
        return {};
    // A lone CR at the end of the file becomes CR LF, so that the line that
    // follows is a line of its own for every reader.
    if (line.end > line.contentEnd)
        return "\n";
    return NewLineEnd();
}

// The first LF in the file decides the style for all added lines; a text without one gets plain
// LF.
std::string_view ProfileText::NewLineEnd() const
{
    size_t lf = m_text.find('\n');
    if (lf == std::string::npos)
        return "\n";
    return lf > 0 && m_text[lf - 1] == '\r' ? "\r\n" : "\n";
}

std::optional<std::string_view> ProfileText::FindValue(std::string_view section, std::string_view key) const
{
    auto span = FindSection(section, key, Scan::ToKey);
    if (!span || !span->key)
        return std::nullopt;
    return span->key->value;
}

std::vector<std::string_view> ProfileText::SectionNames() const
{
    UniqueNames names;
    for (size_t at = 0; at < m_text.size();) {
        Line line = LineAt(at);
        at = line.end;
        if (line.kind == Kind::Section)
            names.Add(line.name);
    }
    return names.Take();
}

// A missing section gives nullopt, one without keys an empty list: there `lastKey` is the header,
// and the loop does not run.
std::optional<std::vector<std::string_view>> ProfileText::KeyNames(std::string_view section) const
{
    auto span = FindSection(section, {}, Scan::ToSectionEnd);
    if (!span)
        return std::nullopt;
    UniqueNames names;
    for (size_t at = span->header.end; at < span->lastKey.end;) {
        Line line = LineAt(at);
        at = line.end;
        if (line.kind == Kind::Key)
            names.Add(line.name);
    }
    return names.Take();
}

// Expects names and a value that passed the IsWritable checks, since nothing is escaped here.
// Adding y=2 in a new section b to "[a]\r\nx=1" first ends the open line, then gives a blank line,
// "[b]" and "y=2", each with CR LF.
std::string ProfileText::WithValue(std::string_view section, std::string_view key, std::string_view value) const
{
    const std::string_view text(m_text);
    const std::string_view eol = NewLineEnd();
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    auto span = FindSection(section, key, Scan::ToKey);
    if (!span) {
        // A new section goes at the end, after a blank line that sets it off
        // from the last line of text.
        out.append(text);
        if (!text.empty()) {
            Line last = LastLine();
            out.append(LineEndToAdd(last));
            if (!TrimBlanks(text.substr(last.begin, last.contentEnd - last.begin)).empty())
                out.append(eol);
        }
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }

    // Keeps the file's spelling of the key and its line end, but not the blanks around them: "
    // Name = old\r\n" becomes "Name=new\r\n".
    if (span->key) {
        const Line& line = *span->key;
        out.append(text.substr(0, line.begin));
        out.append(line.name).append("=").append(value);
        out.append(text.substr(line.contentEnd));
        return out;
    }

    // A new key goes right after the section's last key (or its header), so
    // the blank lines and comments that follow it stay after the section.
    const Line& after = span->lastKey;
    out.append(text.substr(0, after.end));
    out.append(LineEndToAdd(after));
    out.append(key).append("=").append(value).append(eol);
    out.append(text.substr(after.end));
    return out;
}

std::optional<std::string> ProfileText::WithoutKey(std::string_view section, std::string_view key) const
{
    auto span = FindSection(section, key, Scan::ToKey);
    if (!span || !span->key)
        return std::nullopt;
    std::string out(m_text, 0, span->key->begin);
    out.append(m_text, span->key->end);
    return out;
}

// Cuts from the header through the last key, comments between them included. What follows the last
// key stays in the file.
std::optional<std::string> ProfileText::WithoutSection(std::string_view section) const
{
    auto span = FindSection(section, {}, Scan::ToSectionEnd);
    if (!span)
        return std::nullopt;
    std::string out(m_text, 0, span->header.begin);
    out.append(m_text, span->lastKey.end);
    return out;
}

// A ']' would end the name early when read back: "a]b" would become "a".
bool ProfileText::IsWritableSection(std::string_view section)
{
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

// Refuses what LineAt would read differently: a leading ';' makes a comment, a leading '[' may
// make a header, and "a=b" would come back as the key "a".
bool ProfileText::IsWritableKey(std::string_view key)
{
    key = TrimBlanks(key);
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && key[0] != ';' &&
           key[0] != '[';
}

bool ProfileText::IsWritableValue(std::string_view value)
{
    return !HasLineBreak(value);
}

// Stops at the first non-digit and gives 0 when there are no digits: "12ab" is 12, "-1" is 65535
// and "65537" is 1.
uint16_t ProfileValueAsInt(std::string_view value)
{
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    bool negative = i < value.size() && value[i] == '-';
    if (negative)
        ++i;
    // Unsigned arithmetic wraps, so a long run of digits keeps its low 16
    // bits exactly as a 16-bit reader would.
    uint32_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = number * 10u + uint32_t(value[i] - '0');
    return static_cast<uint16_t>(negative ? 0u - number : number);
}

} // namespace platform::kernel
