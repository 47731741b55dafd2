/*
 * Runs the export's text functions on tables of input and expected output, with no store or files.
 * They cover turning note bytes into UTF-8, splitting text into lines, and escaping for Markdown
 * and HTML.
 */
#include "export/export_text.h"

#include <gtest/gtest.h>

namespace {

using stickpad::tool::DecodeItemText;
using stickpad::tool::HtmlText;
using stickpad::tool::MarkdownLine;
using stickpad::tool::SplitLines;

TEST(ExportTextTest, BytesReadAsTheProgramShowsThem)
{
    // U+FFFD in UTF-8, expected for bytes that have no character in Windows-1252 and for control
    // characters other than tab and line ends.
    const std::string replacement = "\xef\xbf\xbd";
    struct Case {
        std::string bytes, text;
    };
    // Valid UTF-8 is kept; the malformed rows are read byte by byte as Windows-1252, so the
    // surrogate ed a0 80 gives three characters. The row with a NUL passes its length of 5,
    // because a plain literal would end at the NUL.
    const Case cases[] = {
        {"plain\ttab", "plain\ttab"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x8c", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x8c"}, // valid UTF-8 kept
        {"caf\xe9", "caf\xc3\xa9"},                                   // Windows-1252 é
        {"\x80\x93\x9f", "\xe2\x82\xac\xe2\x80\x9c\xc5\xb8"},         // € “ Ÿ
        {"\x81\x8d\x8f\x90\x9d", replacement + replacement + replacement + replacement + replacement},
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                             // overlong: two characters
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},             // surrogate: three characters
        {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},                         // cut short at the end
        {"\xf4\x90\x80\x80", "\xc3\xb4" + replacement + "\xe2\x82\xac\xe2\x82\xac"}, // above U+10FFFF
        {std::string("a\0b\x1b\x7f", 5), "a" + replacement + "b" + replacement + replacement},
        {"\xc2\x85", replacement}, // a C1 control, though valid UTF-8
        {"one\r\ntwo\rthree\n", "one\r\ntwo\rthree\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeItemText(c.bytes), c.text) << c.bytes;
}

TEST(ExportTextTest, LineEndsOfEveryKindSplitLines)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines("one\r\ntwo\rthree\nfour"), (Lines{"one", "two", "three", "four"}));
    // CR LF counts as one line end, two in a row leave an empty line between them, and a line end
    // at the very end adds a last empty line.
    EXPECT_EQ(SplitLines("a\r\n\r\nb\n"), (Lines{"a", "", "b", ""}));
    // Empty text is one empty line, not none, so a caller has at least one line to write.
    EXPECT_EQ(SplitLines(""), (Lines{""}));
}

TEST(ExportTextTest, MarkdownLinesHoldNoConstruct)
{
    struct Case {
        std::string line, markdown;
    };
    // Punctuation gets a backslash. Blanks at either end become entities, as four in front would
    // start a code block and two at the end a break. Blanks inside stay plain, and an empty line
    // still yields one blank.
    const Case cases[] = {
        {"[a](../x) ![i](y)", "\\[a\\]\\(\\.\\.\\/x\\) \\!\\[i\\]\\(y\\)"},
        {"<script>x</script> <http://a>", "\\<script\\>x\\<\\/script\\> \\<http\\:\\/\\/a\\>"},
        {"# h", "\\# h"},
        {"- a", "\\- a"},
        {"1. a", "1\\. a"},
        {"`c` *e* _u_ ~s~", "\\`c\\` \\*e\\* \\_u\\_ \\~s\\~"},
        {"a\\b &amp; |t|", "a\\\\b \\&amp\\; \\|t\\|"},
        {"    code", "&#32;&#32;&#32;&#32;code"},
        {"\tend  ", "&#9;end&#32;&#32;"},
        {"  ", "&#32;&#32;"},
        {"", "&#32;"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownLine(c.line), c.markdown) << c.line;
}

TEST(ExportTextTest, HtmlTextEscapesTheFiveCharacters)
{
    // Both kinds of quote are escaped, so the result also fits inside an attribute. The ampersands
    // that the escapes bring in are not escaped again.
    EXPECT_EQ(HtmlText("<a href=\"x\" title='y'>&</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
}

} // namespace
