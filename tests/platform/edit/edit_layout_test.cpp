// Rows and positions: wrapping at the width, line breaks of every kind,
// positions to pixels and back, and the incremental re-wrap, which must give
// exactly the rows a full layout gives while measuring only near the change.

#include "controls/edit_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform::controls::edit;

namespace {

// Every character is 10 pixels wide; tabs go to the next multiple of 40.
class FixedMeasure : public TextMeasure {
public:
    int Advance(std::string_view unit, int x) override
    {
        ++calls;
        if (unit == "\t")
            return (x / 40 + 1) * 40 - x;
        return 10;
    }
    int calls = 0;
};

// Rows as text: the row's bytes, then "~" for a wrap, "/1" or "/2" for a line
// break of that many bytes, "$" for the end of the text.
std::vector<std::string> Describe(const EditLayout& layout, const SplitText& text)
{
    std::vector<std::string> out;
    for (int i = 0; i < layout.RowCount(); ++i) {
        const Row row = layout.RowAt(i);
        std::string s = text.Copy(row.start, row.end - row.start);
        if (row.soft)
            s += "~";
        else if (row.breakLength)
            s.append("/").append(std::to_string(row.breakLength));
        else
            s += "$";
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> Layout(std::string_view text, LineMode mode, int width)
{
    FixedMeasure measure;
    EditLayout layout;
    layout.SetMode(mode);
    layout.SetWrapWidth(width);
    layout.Rebuild(text, measure);
    return Describe(layout, text);
}

using Rows = std::vector<std::string>;

} // namespace

TEST(EditLayout, WrapsAtTheLastWordThatFitsAndBreaksLongWordsByCharacter)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        Rows rows;
    };
    const Case cases[] = {
        {"a word that does not fit moves down", "hello world", 60, {"hello ~", "world$"}},
        {"exactly the width fits", "hello world", 110, {"hello world$"}},
        {"blanks hang past the edge", "hi   there", 60, {"hi   ~", "there$"}},
        {"a long word breaks by character", "abcdefghij", 40, {"abcd~", "efgh~", "ij$"}},
        {"after other words too", "ab cdefghij", 40, {"ab ~", "cdef~", "ghij$"}},
        {"characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9~", "\xC3\xA9$"}},
        {"a tab is a blank", "a\tb", 45, {"a\t~", "b$"}},
        {"even a tiny box shows a character a row", "abc", 0, {"a~", "b~", "c$"}},
        {"every kind of line break", "a\r\nb\nc\rd", 100, {"a/2", "b/1", "c/1", "d$"}},
        {"a break at the end leaves an empty last row", "ab\r\n", 100, {"ab/2", "$"}},
        {"empty lines", "\r\n\r\n", 100, {"/2", "/2", "$"}},
        {"empty text", "", 100, {"$"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layout(c.text, LineMode::Wrapped, c.width), c.rows);
    }
    EXPECT_EQ(Layout("hello world\r\nx", LineMode::Paragraphs, 10), (Rows{"hello world/2", "x$"}));
    EXPECT_EQ(Layout("a\r\nb", LineMode::SingleLine, 10), (Rows{"a\r\nb$"}));
}

TEST(EditLayout, PositionsMapToPixelsAndBack)
{
    FixedMeasure measure;
    EditLayout layout;
    layout.SetMode(LineMode::Wrapped);
    layout.SetWrapWidth(60);
    std::string text = "hello world\r\nab\tc";
    layout.Rebuild(text, measure); // "hello ~", "world/2", "ab\tc$"

    EXPECT_EQ(layout.RowOf(0), 0);
    EXPECT_EQ(layout.RowOf(6), 1) << "a wrap position shows at the next row's start";
    EXPECT_EQ(layout.RowOf(6, true), 0) << "or at the end of the row it ends";
    EXPECT_EQ(layout.RowOf(11), 1);
    EXPECT_EQ(layout.RowOf(13), 2);
    EXPECT_EQ(layout.RowOf(13, true), 2) << "a line break is no wrap";
    EXPECT_EQ(layout.RowOf(99), 2);

    EXPECT_EQ(layout.XOf(text, 1, 8, measure), 20);
    EXPECT_EQ(layout.XOf(text, 2, 16, measure), 40) << "after the tab";
    EXPECT_EQ(layout.RowWidth(text, 2, measure), 50);

    struct HitCase {
        int row, x;
        size_t pos;
        bool atRowEnd;
    };
    const HitCase hits[] = {
        {0, -5, 0, false},   {0, 4, 0, false},   {0, 5, 1, false},   {0, 200, 6, true},
        {1, 200, 11, false}, {2, 14, 14, false}, {2, 25, 15, false}, {2, 34, 16, false},
        {2, 46, 17, false},
    };
    for (const HitCase& h : hits) {
        EditLayout::Hit hit = layout.PositionAtX(text, h.row, h.x, measure);
        EXPECT_EQ(hit.pos, h.pos) << "row " << h.row << " x " << h.x;
        EXPECT_EQ(hit.atRowEnd, h.atRowEnd) << "row " << h.row << " x " << h.x;
    }
}

// Random edits of a text with short and long words, blanks, tabs, every kind
// of line break and pieces of UTF-8: after each, the incremental rows must be
// the rows of a fresh layout, and every row outside the damage must be the
// old row, moved by the change where it lies below it.
TEST(EditLayout, AnIncrementalUpdateGivesTheRowsOfAFullLayout)
{
    const char* pieces[] = {"a", "word ", "longerword", "  ", "\t", "\r\n", "\r", "\n",
                            "\xC3\xA9", "\xC3", "\xA9", "x y ", "abcdefghijklmnop"};
    std::mt19937 random(1234);
    for (LineMode mode : {LineMode::Wrapped, LineMode::Paragraphs}) {
        FixedMeasure measure;
        EditLayout layout;
        layout.SetMode(mode);
        layout.SetWrapWidth(70);
        EditDocument doc;
        layout.Rebuild(doc.View(), measure);
        for (int step = 0; step < 3000; ++step) {
            size_t length = doc.Length();
            size_t start = length ? random() % (length + 1) : 0;
            size_t end = std::min(length, start + (random() % 3 == 0 ? random() % 12 : 0));
            std::string insert;
            for (int n = int(random() % 3); n > 0; --n)
                insert += pieces[random() % std::size(pieces)];
            if (length > 400)
                end = std::min(length, start + 30);

            std::vector<Row> before;
            for (int i = 0; i < layout.RowCount(); ++i)
                before.push_back(layout.RowAt(i));
            TextChange change = doc.Replace(start, end, insert, EditKind::Other);
            LayoutDamage damage = layout.Update(doc.View(), change, measure);

            EditLayout fresh;
            fresh.SetMode(mode);
            fresh.SetWrapWidth(70);
            fresh.Rebuild(doc.View(), measure);
            ASSERT_EQ(Describe(layout, doc.View()), Describe(fresh, doc.View())) << "step " << step;

            if (change.removed == 0 && change.inserted == 0)
                continue;
            ASSERT_FALSE(damage.Empty());
            for (int i = 0; i < std::min(damage.firstRow, int(before.size())); ++i)
                ASSERT_EQ(layout.RowAt(i), before[size_t(i)]) << "step " << step << " row " << i;
            if (!damage.rowsBelowMoved) {
                ASSERT_EQ(layout.RowCount(), int(before.size()));
                for (int i = damage.lastRow + 1; i < layout.RowCount(); ++i) {
                    Row moved = before[size_t(i)];
                    moved.start = moved.start - change.removed + change.inserted;
                    moved.end = moved.end - change.removed + change.inserted;
                    ASSERT_EQ(layout.RowAt(i), moved) << "step " << step << " row " << i;
                }
            }
        }
    }
}

TEST(EditLayout, TypingInTheMiddleOfALongTextMeasuresOnlyNearTheChange)
{
    std::string text;
    while (text.size() < 64 * 1024)
        text += "A paragraph of a note, long enough to wrap over a few rows of the box.\r\n";
    FixedMeasure measure;
    EditLayout layout;
    layout.SetMode(LineMode::Wrapped);
    layout.SetWrapWidth(200);
    EditDocument doc;
    doc.SetText(text);
    layout.Rebuild(doc.View(), measure);
    int rows = layout.RowCount();

    measure.calls = 0;
    TextChange change = doc.Replace(text.size() / 2, text.size() / 2, "x", EditKind::Typing);
    LayoutDamage damage = layout.Update(doc.View(), change, measure);
    EXPECT_LT(measure.calls, 300) << "re-measured far beyond the changed paragraph";
    EXPECT_LE(damage.lastRow - damage.firstRow, 4);
    EXPECT_EQ(layout.RowCount(), rows);
}

// Edits that jump between the start and the end of a long text: each moves
// every row below it, and the next edit, far away, must find those rows where
// the text now has them (the row store settles the move lazily).
TEST(EditLayout, RowsBelowAnEarlyEditInALongTextAreWhereAFullLayoutPutsThem)
{
    std::string text;
    while (text.size() < 16 * 1024)
        text += "A paragraph of a note, long enough to wrap over a few rows of the box.\r\n";
    FixedMeasure measure;
    EditLayout layout;
    layout.SetMode(LineMode::Wrapped);
    layout.SetWrapWidth(200);
    EditDocument doc;
    doc.SetText(text);
    layout.Rebuild(doc.View(), measure);

    struct Step {
        double at; // where, as a share of the text's length
        size_t removed;
        const char* inserted;
    };
    const Step edits[] = {
        {0.0, 0, "x"},                                           // the first row
        {0.001, 0, "more words to push the row over the edge "}, // adds a row early
        {0.999, 0, "y"},                                         // then near the end
        {0.002, 80, ""},     // joins early paragraphs, takes rows away
        {0.5, 0, "\r\n"},    // splits one in the middle
        {1.0, 0, " tail"},   // at the very end
        {0.0, 0, "\xC3"},    // half a sequence at the start...
        {0.0001, 0, "\xA9"}, // ...completed beside it
    };
    for (const Step& e : edits) {
        SCOPED_TRACE(e.inserted);
        size_t start = size_t(e.at * double(doc.Length()));
        TextChange change = doc.Replace(start, start + e.removed, e.inserted, EditKind::Other);
        layout.Update(doc.View(), change, measure);
        EditLayout fresh;
        fresh.SetMode(LineMode::Wrapped);
        fresh.SetWrapWidth(200);
        fresh.Rebuild(doc.View(), measure);
        ASSERT_EQ(layout.RowCount(), fresh.RowCount());
        for (int i = 0; i < layout.RowCount(); ++i)
            ASSERT_EQ(layout.RowAt(i), fresh.RowAt(i)) << "row " << i;
        for (size_t pos : {size_t(0), doc.Length() / 3, doc.Length() - 1, doc.Length()})
            EXPECT_EQ(layout.RowOf(pos), fresh.RowOf(pos)) << "pos " << pos;
    }
}
