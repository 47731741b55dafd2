#include "help_document.h"

namespace engine::help {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Inner runs of blanks and tabs become one blank, so wrapping sees words.
std::string Collapsed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (char c : Trimmed(text)) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The number of '#' that open a topic or heading line ("# Title",
// "## Heading"), 0 when the line is not one: the marks must stand at the
// start, be followed by a blank, and leave a text.
int HeadingLevel(std::string_view line, std::string_view& rest)
{
    size_t marks = 0;
    while (marks < line.size() && line[marks] == '#')
        ++marks;
    if (marks == 0 || marks == line.size() || !IsBlank(line[marks]))
        return 0;
    rest = Trimmed(line.substr(marks));
    return rest.empty() ? 0 : int(marks);
}

bool IsBulletLine(std::string_view trimmed, std::string_view& rest)
{
    if (trimmed.size() < 2 || (trimmed[0] != '-' && trimmed[0] != '*') || !IsBlank(trimmed[1]))
        return false;
    rest = Trimmed(trimmed.substr(2));
    return !rest.empty();
}

class Parser {
public:
    void Line(std::string_view line)
    {
        std::string_view trimmed = Trimmed(line);
        std::string_view rest;
        if (trimmed.empty()) {
            m_open = false;
            return;
        }
        if (int level = HeadingLevel(line, rest); level == 1) {
            m_document.topics.push_back(Topic{Collapsed(rest), {}});
            m_open = false;
        } else if (level > 1) {
            Add(BlockKind::Heading, rest);
            m_open = false;
        } else if (IsBulletLine(trimmed, rest)) {
            Add(BlockKind::Bullet, rest);
            m_open = true;
        } else if (!m_seenText && m_document.topics.empty()) {
            m_document.title = Collapsed(trimmed);
        } else if (m_open) {
            Block& block = Blocks().back();
            block.text += ' ';
            block.text += Collapsed(trimmed);
        } else {
            Add(BlockKind::Paragraph, trimmed);
            m_open = true;
        }
        m_seenText = true;
    }

    Document Take() { return std::move(m_document); }

private:
    std::vector<Block>& Blocks()
    {
        return m_document.topics.empty() ? m_document.intro : m_document.topics.back().blocks;
    }

    void Add(BlockKind kind, std::string_view text) { Blocks().push_back(Block{kind, Collapsed(text)}); }

    Document m_document;
    bool m_seenText = false; // the first text line, before any topic, is the title
    bool m_open = false;     // the last block takes the next line
};

} // namespace

Document ParseDocument(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    Parser parser;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        parser.Line(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return parser.Take();
}

} // namespace engine::help
