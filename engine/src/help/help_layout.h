#pragma once
// A help document laid out for one window width: the file's title, the text
// before the topics, the list of topics (each a link to its text), then each
// topic with its title, headings, paragraphs and bullet items, wrapped to
// the width. Lines carry their place in pixels; the viewer scrolls by whole
// lines, so the top line is always shown whole.
//
// Wrapping breaks at blanks; a word wider than the line is broken between
// characters (never inside a UTF-8 sequence). Measuring is the caller's, so
// the layout is tested with a fixed-width measure and drawn with fonts.

#include "help_document.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::help {

enum class Style { Title, Heading, Body, Link };

class Measure {
public:
    virtual ~Measure() = default;
    virtual int TextWidth(Style style, std::string_view text) const = 0;
    virtual int LineHeight(Style style) const = 0;
};

struct Line {
    Style style = Style::Body;
    std::string text;
    int x = 0;
    int y = 0; // of the line's top, from the top of the document
    int width = 0;
    int height = 0;
    int topic = -1;     // a link line: the topic it leads to
    bool bullet = false; // the first line of a bullet item: the mark goes left of it
    // Where the line's text starts in the document (a running number of the
    // laid-out blocks and a byte offset in the block), so that a new layout
    // can keep the reader's place.
    int block = 0;
    size_t offset = 0;
};

struct Layout {
    std::vector<Line> lines;
    std::vector<size_t> topicLines; // the title line of each topic
    int height = 0;                 // of the whole document, with its bottom margin
    int width = 0;                  // the width it was laid out for
};

constexpr int Margin = 8;
constexpr int Indent = 16;
constexpr const char* ContentsLabel = "Contents";

Layout LayOut(const Document& document, int width, const Measure& measure);

// The first line of a layout that starts at or after the place (block,
// offset), for keeping the reader's place across widths.
size_t LineAtPlace(const Layout& layout, int block, size_t offset);

// The (start, length) pieces that `text` wraps into within `width` pixels.
std::vector<std::pair<size_t, size_t>> WrapText(std::string_view text, Style style, int width,
                                                const Measure& measure);

} // namespace engine::help
