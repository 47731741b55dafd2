// Reading help files into title, introduction and topics, and laying them
// out: wrapping at blanks and between characters, the contents list, and
// keeping the reader's place across widths. The layout is measured with a
// fixed width per character, so every break is known.

#include "help_document.h"
#include "help_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::help;

namespace {

std::vector<std::string> Texts(const std::vector<Block>& blocks)
{
    std::vector<std::string> texts;
    for (const Block& block : blocks)
        texts.push_back((block.kind == BlockKind::Heading ? "H:" : block.kind == BlockKind::Bullet ? "B:" : "P:") +
                        block.text);
    return texts;
}

TEST(HelpDocument, ReadsTitleIntroductionTopicsAndTheirBlocks)
{
    const std::string file = "\xEF\xBB\xBF"
                             "Stick Pad Help\r\n"
                             "Notes in levels,\r\n"
                             "   one list each.\r\n"
                             "\r\n"
                             "# Getting started\n"
                             "Every item\tis a note.\n"
                             "## Moving  around\n"
                             "- first item\n"
                             "  goes on\n"
                             "* second item\n"
                             "   \n"
                             "Closing words.\n"
                             "#   Menus   \n"
                             "#5 is no topic\n"
                             "#\n";
    Document document = ParseDocument(file);
    EXPECT_EQ(document.title, "Stick Pad Help");
    EXPECT_EQ(Texts(document.intro), (std::vector<std::string>{"P:Notes in levels, one list each."}));
    ASSERT_EQ(document.topics.size(), 2u);
    EXPECT_EQ(document.topics[0].title, "Getting started");
    EXPECT_EQ(Texts(document.topics[0].blocks),
              (std::vector<std::string>{"P:Every item is a note.", "H:Moving around", "B:first item goes on",
                                        "B:second item", "P:Closing words."}));
    EXPECT_EQ(document.topics[1].title, "Menus");
    EXPECT_EQ(Texts(document.topics[1].blocks), (std::vector<std::string>{"P:#5 is no topic #"}));
}

TEST(HelpDocument, TheTitleIsOnlyALeadingLineOfPlainText)
{
    struct Case {
        const char* file;
        const char* title;
        size_t introBlocks;
        size_t topics;
    };
    const Case cases[] = {
        {"", "", 0, 0},
        {"\n\n  Help  \n", "Help", 0, 0},
        {"# First\ntext\n", "", 0, 1},           // a topic first: no title
        {"## Heading\nText\n", "", 2, 0},       // a heading first: no title, both in the introduction
        {"- item\nHelp\n", "", 1, 0},           // a bullet first: its next line continues it
        {"Title\nIntro line\n# T\n", "Title", 1, 1}, // the title is one line; the next one starts the text
    };
    for (const Case& c : cases) {
        Document document = ParseDocument(c.file);
        EXPECT_EQ(document.title, c.title) << c.file;
        EXPECT_EQ(document.intro.size(), c.introBlocks) << c.file;
        EXPECT_EQ(document.topics.size(), c.topics) << c.file;
    }
}

// Every character is 6 pixels wide (a UTF-8 sequence counts once); lines
// are 10 pixels high, titles 16.
class FixedMeasure : public Measure {
public:
    int TextWidth(Style, std::string_view text) const override
    {
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80)
                ++chars;
        return chars * 6;
    }
    int LineHeight(Style style) const override { return style == Style::Title ? 16 : 10; }
};

std::vector<std::string> Pieces(std::string_view text, int chars)
{
    std::vector<std::string> pieces;
    for (auto [start, length] : WrapText(text, Style::Body, chars * 6, FixedMeasure()))
        pieces.emplace_back(text.substr(start, length));
    return pieces;
}

TEST(HelpLayout, WrapsAtBlanksAndBreaksLongWordsBetweenCharacters)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Pieces("aaa bbb ccc", 7), (Lines{"aaa bbb", "ccc"}));
    EXPECT_EQ(Pieces("aaa bbb ccc", 11), (Lines{"aaa bbb ccc"}));
    EXPECT_EQ(Pieces("a abcdefgh b", 4), (Lines{"a", "abcd", "efgh", "b"}));
    // Two-byte characters stay whole; a byte that starts no sequence counts alone.
    EXPECT_EQ(Pieces("\xC3\xA9\xC3\xA9\xC3\xA9", 2), (Lines{"\xC3\xA9\xC3\xA9", "\xC3\xA9"}));
    EXPECT_EQ(Pieces("\xE9\xE9\xE9", 2), (Lines{"\xE9\xE9", "\xE9"}));
    // Too narrow for anything: one character a line, and the text still ends.
    EXPECT_EQ(Pieces("abc", 0), (Lines{"a", "b", "c"}));
    EXPECT_TRUE(Pieces("   ", 5).empty());
}

// The fixed measure, counting how many characters it was asked to measure.
class CountingMeasure : public FixedMeasure {
public:
    int TextWidth(Style style, std::string_view text) const override
    {
        measured += text.size();
        return FixedMeasure::TextWidth(style, text);
    }
    mutable size_t measured = 0;
};

// Wrapping measures in proportion to the text, however long one word or one
// paragraph is: twice the text, twice the measuring (a 320 KB word once took
// seconds to open, every line measuring the whole rest of the word).
TEST(HelpLayout, WrappingMeasuresInProportionToTheText)
{
    auto measured = [](const std::string& text, int chars) {
        CountingMeasure measure;
        size_t covered = 0;
        for (auto [start, length] : WrapText(text, Style::Body, chars * 6, measure)) {
            EXPECT_LE(measure.FixedMeasure::TextWidth(Style::Body, text.substr(start, length)), chars * 6);
            covered += length;
        }
        EXPECT_GT(covered, text.size() / 2);
        return double(measure.measured);
    };
    std::string words;
    while (words.size() < 160 * 1024)
        words += "word and ";
    for (const std::string& text : {std::string(160 * 1024, 'x'), words}) {
        for (int chars : {1, 60, 5000}) {
            SCOPED_TRACE(testing::Message() << chars << " characters a line");
            const double once = measured(text, chars);
            const double twice = measured(text + text, chars);
            EXPECT_LT(twice / once, 2.2);
            EXPECT_LT(once, 20.0 * text.size());
        }
    }
}

TEST(HelpLayout, ListsTheTopicsAsLinksBeforeTheirText)
{
    Document document = ParseDocument("Help\nIntro\n# One\nFirst text\n# Two\nSecond text\n");
    Layout layout = LayOut(document, 400, FixedMeasure());
    std::vector<std::string> texts;
    for (const Line& line : layout.lines)
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Help", "Intro", ContentsLabel, "One", "Two", "One", "First text",
                                               "Two", "Second text"}));
    EXPECT_EQ(layout.lines[3].topic, 0);
    EXPECT_EQ(layout.lines[4].topic, 1);
    EXPECT_EQ(layout.lines[3].style, Style::Link);
    ASSERT_EQ(layout.topicLines, (std::vector<size_t>{5, 7}));
    EXPECT_EQ(layout.lines[5].style, Style::Title);
    EXPECT_EQ(layout.lines[6].topic, -1);
    // Lines go down the page without overlapping.
    for (size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_GE(layout.lines[i].y, layout.lines[i - 1].y + layout.lines[i - 1].height) << i;
    EXPECT_GT(layout.height, layout.lines.back().y + layout.lines.back().height);
}

TEST(HelpLayout, KeepsTheReadersPlaceAtAnotherWidth)
{
    Document document = ParseDocument("# Topic\nalpha beta gamma delta epsilon zeta eta theta iota kappa\n");
    Layout wide = LayOut(document, 400, FixedMeasure());
    Layout narrow = LayOut(document, 100, FixedMeasure());
    ASSERT_GT(narrow.lines.size(), wide.lines.size());
    // Each narrow line's start lies on the wide line found for it.
    for (const Line& place : narrow.lines) {
        const std::string firstWord = place.text.substr(0, place.text.find(' '));
        const Line& found = wide.lines[LineAtPlace(wide, place.block, place.offset)];
        EXPECT_NE(found.text.find(firstWord), std::string::npos) << firstWord;
    }
    // A place inside a wide line maps to the narrow line holding it.
    const Line& paragraph = wide.lines.back();
    const size_t kappa = paragraph.text.find("kappa");
    ASSERT_NE(kappa, std::string::npos);
    EXPECT_NE(narrow.lines[LineAtPlace(narrow, paragraph.block, paragraph.offset + kappa)].text.find("kappa"),
              std::string::npos);
}

} // namespace
