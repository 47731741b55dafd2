// The one UTF-8 rule: what the display decodes as one character is what the
// caret of an editing box steps over as one unit, for every edge of the rule.

#include "controls/edit_units.h"
#include "gdi/text_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    // The characters the text is made of, as code points; a byte outside a
    // valid sequence is one character of its own (shown as Windows-1252).
    std::vector<char32_t> characters;
    std::vector<int> lengths;
};

const Utf8Case Cases[] = {
    {"two bytes, smallest", "\xC2\x80", {0x80}, {2}},
    {"three bytes, smallest", "\xE0\xA0\x80", {0x800}, {3}},
    {"four bytes, smallest and largest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}, {4, 4}},
    {"overlong two bytes (C0, C1)", "\xC0\xAF\xC1\xBF", {0xC0, 0xAF, 0xC1, 0xBF}, {1, 1, 1, 1}},
    {"overlong three bytes", "\xE0\x9F\xBF", {0xE0, 0x178, 0xBF}, {1, 1, 1}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", {0xF0, 0x8F, 0xBF, 0xBF}, {1, 1, 1, 1}},
    {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {0xED, 0xA0, 0x20AC, 0xED, 0xBF, 0xBF}, {1, 1, 1, 1, 1, 1}},
    {"last before the surrogates", "\xED\x9F\xBF", {0xD7FF}, {3}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {0xF4, 0x90, 0x20AC, 0x20AC}, {1, 1, 1, 1}},
    {"truncated at the end", "a\xE2\x82", {'a', 0xE2, 0x201A}, {1, 1, 1}},
    {"truncated by another lead", "\xF0\x9F\xE2\x82\xAC", {0xF0, 0x178, 0x20AC}, {1, 1, 3}},
    {"a lone continuation", "\x80z", {0x20AC, 'z'}, {1, 1}},
    {"F5 to FF never lead", "\xF5\x80\x80\x80\xFF", {0xF5, 0x20AC, 0x20AC, 0x20AC, 0xFF}, {1, 1, 1, 1, 1}},
};

} // namespace

TEST(Utf8Rule, TheDisplayAndTheCaretAgreeOnEveryEdgeOfTheRule)
{
    using namespace platform;
    for (const Utf8Case& c : Cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> decoded;
        std::vector<int> decodedLengths;
        for (const gdi::TextChar& ch : gdi::DecodeText(c.bytes.data(), int(c.bytes.size()))) {
            decoded.push_back(ch.code);
            decodedLengths.push_back(ch.length);
        }
        EXPECT_EQ(decoded, c.characters) << "what the display shows";
        EXPECT_EQ(decodedLengths, c.lengths) << "how the display cuts the bytes";

        std::vector<int> unitLengths;
        for (size_t pos = 0; pos < c.bytes.size(); pos = controls::edit::NextUnit(c.bytes, pos))
            unitLengths.push_back(int(controls::edit::UnitLength(c.bytes, pos)));
        EXPECT_EQ(unitLengths, c.lengths) << "how the caret steps";
    }
}
