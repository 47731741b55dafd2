// Character units, word moves and cuts on unit boundaries: the rules the
// caret and the selection of an editing box follow.

#include "controls/edit_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::controls::edit;

namespace {

// The boundaries list holds the offsets where a unit starts plus the end of the text, in ascending
// order, so "ab" has 0, 1 and 2.
struct UnitCase {
    const char* name;
    std::string text;
    std::vector<size_t> boundaries;
};

// Collects offset 0 and then each answer of NextUnit. The loop ends when the answer reaches the
// size, so NextUnit has to advance on malformed bytes too, or the test would hang.
std::vector<size_t> WalkForward(std::string_view text)
{
    std::vector<size_t> out{0};
    for (size_t pos = 0; pos < text.size();)
        out.push_back(pos = NextUnit(text, pos));
    return out;
}

// Steps from the end with PrevUnit and inserts each offset at the front, so the result is
// ascending and can be compared with the same list as WalkForward.
std::vector<size_t> WalkBackward(std::string_view text)
{
    std::vector<size_t> out{text.size()};
    for (size_t pos = text.size(); pos > 0;)
        out.insert(out.begin(), pos = PrevUnit(text, pos));
    return out;
}

} // namespace

TEST(EditUnits, StepsOverWholeSequencesAndLineBreaksAndCountsOtherBytesOneEach)
{
    // Bytes outside a valid sequence count one each, and the decision is made afresh at the next
    // byte: in F0 E2 82 AC the F0 stands alone and the three bytes after it still form one unit,
    // giving 0, 1, 4.
    const UnitCase cases[] = {
        {"ascii", "ab", {0, 1, 2}},
        {"two-byte", "a\xC3\xA9z", {0, 1, 3, 4}},
        {"three-byte", "\xE2\x82\xAC!", {0, 3, 4}},
        {"four-byte", "\xF0\x9F\x98\x80", {0, 4}},
        {"CR LF is one unit", "a\r\nb", {0, 1, 3, 4}},
        {"lone CR and LF", "\r\r\n\n", {0, 1, 3, 4}},
        {"LF CR is two", "\n\r", {0, 1, 2}},
        {"lone lead byte", "\xC3z", {0, 1, 2}},
        {"truncated sequence", "\xE2\x82", {0, 1, 2}},
        {"overlong form", "\xC0\xAF", {0, 1, 2}},
        {"surrogate", "\xED\xA0\x80", {0, 1, 2, 3}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0, 1, 2, 3, 4}},
        {"Windows-1252 bytes", "caf\xE9 \x80", {0, 1, 2, 3, 4, 5, 6}},
        {"lead before a valid sequence", "\xF0\xE2\x82\xAC", {0, 1, 4}},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WalkForward(c.text), c.boundaries);
        EXPECT_EQ(WalkBackward(c.text), c.boundaries);
        // The size itself is included, because the end of a text is a boundary as well. In
        // "a\r\nb" offset 2, between CR and LF, is the one that must answer false.
        for (size_t pos = 0; pos <= c.text.size(); ++pos) {
            bool expected = std::find(c.boundaries.begin(), c.boundaries.end(), pos) != c.boundaries.end();
            EXPECT_EQ(IsUnitBoundary(c.text, pos), expected) << "at " << pos;
        }
    }
}

TEST(EditUnits, FloorAndCeilLandOnTheSequenceEnds)
{
    // The offsets are a at 0, the three-byte character at 1 to 3, CR at 4, LF at 5 and b at 6.
    // Offset 2 is therefore inside a sequence and 5 inside the line break.
    std::string text = "a\xE2\x82\xAC\r\nb";
    EXPECT_EQ(FloorBoundary(text, 2), 1u);
    EXPECT_EQ(CeilBoundary(text, 2), 4u);
    EXPECT_EQ(FloorBoundary(text, 5), 4u);
    EXPECT_EQ(CeilBoundary(text, 5), 6u);
    // An offset past the end is clamped to the size, 7 here.
    EXPECT_EQ(FloorBoundary(text, 99), text.size());
}

TEST(EditUnits, WordMovesStopAtWordStartsAndLineEnds)
{
    struct Case {
        const char* text;
        size_t from;
        size_t next;
        size_t prev;
    };
    // Both moves are tried from the same offset. In "one two  three" the words start at 0, 4 and
    // 9, so from 5 the next stop skips both blanks to 9, and the previous one is the start of the
    // word the caret is in, 4. At either end of the text the move stays put.
    const Case cases[] = {
        {"one two  three", 0, 4, 0},
        {"one two  three", 4, 9, 0},
        {"one two  three", 5, 9, 4},
        {"one two  three", 9, 14, 4},
        {"one two  three", 14, 14, 9},
        {"ab\r\ncd", 0, 2, 0},  // to the line's end first
        {"ab\r\ncd", 2, 4, 0},  // then over the break
        {"ab\r\ncd", 4, 6, 2},  // back over the break to the line above
        {"ab\r\n  cd", 6, 8, 4}, // back over blanks to the line's start
        {"x \xC3\xA9t\xC3\xA9 y", 2, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" from " << c.from);
        EXPECT_EQ(NextWordStart(c.text, c.from), c.next);
        EXPECT_EQ(PrevWordStart(c.text, c.from), c.prev);
    }
}

TEST(EditUnits, ADoubleClickTakesTheWordOrTheBlanksUnderThePointer)
{
    struct Case {
        const char* text;
        size_t at;
        size_t start;
        size_t end;
    };
    // The range is half open: offset 5 lies in "two", which covers 4 up to but not including 7. An
    // empty range has start equal to end.
    const Case cases[] = {
        {"one two three", 5, 4, 7},
        {"one two three", 4, 4, 7},
        {"one two three", 7, 7, 8},   // the blank after "two"
        {"one two three", 13, 8, 13}, // the end of the text: the last word
        {"ab\r\ncd", 2, 0, 2},        // the end of a line: the word before
        {"ab\r\n\r\ncd", 4, 4, 4},    // an empty line: nothing
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.at);
        ByteRange word = WordAt(c.text, c.at);
        EXPECT_EQ(word.start, c.start);
        EXPECT_EQ(word.end, c.end);
    }
}

TEST(EditUnits, ACutToALimitNeverSplitsAUnit)
{
    // The text is five bytes long and a limit of 4 falls inside the last character, so the cut
    // goes back to 2; a limit of 5 takes everything.
    EXPECT_EQ(FittingPrefix("ab\xE2\x82\xAC", 4), 2u);
    EXPECT_EQ(FittingPrefix("ab\xE2\x82\xAC", 5), 5u);
    // A limit of 2 would part CR from LF, so the a alone is kept.
    EXPECT_EQ(FittingPrefix("a\r\n", 2), 1u);
    EXPECT_EQ(FittingPrefix("a\r\n", 99), 3u);
    EXPECT_EQ(FittingPrefix("abc", 0), 0u);
}
