#include "help_layout.h"

#include <algorithm>

namespace engine::help {

namespace {

// The bytes of the character at `at`: a whole UTF-8 sequence where one
// starts there, else the one byte (shown as Windows-1252).
size_t CharLength(std::string_view text, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
    if (length == 1 || at + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 1;
    return length;
}

class Builder {
public:
    Builder(int width, const Measure& measure) : m_width(width), m_measure(measure) {}

    // A block of text as lines, after a gap.
    void Text(std::string_view text, Style style, int x, int gap, int topic = -1, bool bullet = false)
    {
        if (!m_layout.lines.empty())
            m_y += gap;
        const int height = m_measure.LineHeight(style);
        const int room = std::max(1, m_width - x - Margin);
        bool first = true;
        for (auto [start, length] : WrapText(text, style, room, m_measure)) {
            Line line;
            line.style = style;
            line.text = std::string(text.substr(start, length));
            line.x = x;
            line.y = m_y;
            line.width = m_measure.TextWidth(style, line.text);
            line.height = height;
            line.topic = topic;
            line.bullet = bullet && first;
            line.block = m_block;
            line.offset = start;
            m_layout.lines.push_back(std::move(line));
            m_y += height;
            first = false;
        }
        ++m_block;
    }

    void Blocks(const std::vector<Block>& blocks)
    {
        const int body = m_measure.LineHeight(Style::Body);
        for (const Block& block : blocks) {
            switch (block.kind) {
            case BlockKind::Heading: Text(block.text, Style::Heading, Margin, body * 3 / 4); break;
            case BlockKind::Bullet: Text(block.text, Style::Body, Margin + Indent, body / 4, -1, true); break;
            case BlockKind::Paragraph: Text(block.text, Style::Body, Margin, body / 2); break;
            }
        }
    }

    void MarkTopic() { m_layout.topicLines.push_back(m_layout.lines.size()); }

    Layout Finish()
    {
        m_layout.height = m_y + Margin;
        m_layout.width = m_width;
        return std::move(m_layout);
    }

    int Y() const { return m_y; }
    void SetY(int y) { m_y = y; }

private:
    int m_width;
    const Measure& m_measure;
    Layout m_layout;
    int m_y = Margin;
    int m_block = 0;
};

} // namespace

namespace {

// The longest run of characters from `start` that fits in `width`: its end,
// or `start` when not even one character fits. The run grows by doubling
// and is then narrowed by halves, so no more than about twice what fits is
// ever measured: a line costs in proportion to its own length, however long
// the word or paragraph it is cut from. Widths are taken to grow with the
// text, as a font's do.
size_t LongestFit(std::string_view text, size_t start, Style style, int width, const Measure& measure)
{
    auto fits = [&](size_t end) { return measure.TextWidth(style, text.substr(start, end - start)) <= width; };
    // The ends of the first characters, found as far as they are needed.
    std::vector<size_t> ends;
    auto endOf = [&](size_t count) { // of the first `count` characters; 0 < count <= ends.size() after growth
        while (ends.size() < count) {
            size_t at = ends.empty() ? start : ends.back();
            if (at >= text.size())
                break;
            ends.push_back(at + CharLength(text, at));
        }
        return ends.size() >= count ? ends[count - 1] : text.size();
    };
    size_t good = 0; // characters known to fit
    size_t bad = 0;  // characters known not to fit (0: none found yet)
    for (size_t count = 1;; count *= 2) {
        size_t end = endOf(count);
        if (!fits(end)) {
            bad = count;
            break;
        }
        good = count;
        if (end >= text.size())
            return text.size();
    }
    while (bad - good > 1) {
        size_t middle = good + (bad - good) / 2;
        if (fits(endOf(middle)))
            good = middle;
        else
            bad = middle;
    }
    return good == 0 ? start : endOf(good);
}

} // namespace

std::vector<std::pair<size_t, size_t>> WrapText(std::string_view text, Style style, int width,
                                                const Measure& measure)
{
    std::vector<std::pair<size_t, size_t>> pieces;
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        while (pos < n && text[pos] == ' ')
            ++pos;
        if (pos == n)
            break;
        const size_t start = pos;
        const size_t fitEnd = LongestFit(text, start, style, width, measure);
        // Break after the last whole word that fits: at the fitting end when
        // a blank (or the text's end) follows it, else before the word it cuts.
        size_t end = fitEnd;
        if (end < n && text[end] != ' ') {
            while (end > start && text[end - 1] != ' ')
                --end;
        }
        while (end > start && text[end - 1] == ' ')
            --end;
        if (end == start) {
            // The first word alone is too wide: as many characters as fit,
            // and always one, so the text goes on.
            end = fitEnd > start ? fitEnd : start + CharLength(text, start);
        }
        pieces.emplace_back(start, end - start);
        pos = end;
    }
    return pieces;
}

Layout LayOut(const Document& document, int width, const Measure& measure)
{
    Builder builder(width, measure);
    const int body = measure.LineHeight(Style::Body);
    if (!document.title.empty())
        builder.Text(document.title, Style::Title, Margin, 0);
    builder.Blocks(document.intro);
    if (!document.topics.empty()) {
        builder.Text(ContentsLabel, Style::Heading, Margin, body);
        for (size_t i = 0; i < document.topics.size(); ++i)
            builder.Text(document.topics[i].title, Style::Link, Margin + Indent, i == 0 ? body / 4 : 0, int(i));
    }
    for (const Topic& topic : document.topics) {
        // The title of the first topic leads the view when the reader jumps
        // there, so the gap before it goes above it, out of sight.
        builder.SetY(builder.Y() + body * 3 / 2);
        builder.MarkTopic();
        builder.Text(topic.title, Style::Title, Margin, 0);
        builder.Blocks(topic.blocks);
    }
    return builder.Finish();
}

size_t LineAtPlace(const Layout& layout, int block, size_t offset)
{
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        if (line.block > block || (line.block == block && line.offset + line.text.size() > offset))
            return i;
    }
    return layout.lines.empty() ? 0 : layout.lines.size() - 1;
}

} // namespace engine::help
