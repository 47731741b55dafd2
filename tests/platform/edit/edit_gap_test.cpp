// The structures that keep a keystroke's cost flat: the gap buffer of the
// text, the split view of it that units and rows read through, and the row
// store that moves later rows by one number. Each is checked against a plain
// string or array doing the same work, with the gap at the start, the end,
// the middle and moving across a change.

#include "controls/edit_gap_buffer.h"
#include "controls/edit_row_store.h"
#include "controls/edit_units.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform::controls::edit;

namespace {

std::string Whole(const GapBuffer& buffer)
{
    SplitText text = buffer.Text();
    return std::string(text.Front()) + std::string(text.Back());
}

// The same text split at every place.
std::vector<SplitText> EverySplit(const std::string& text)
{
    std::vector<SplitText> out;
    for (size_t at = 0; at <= text.size(); ++at)
        out.emplace_back(std::string_view(text).substr(0, at), std::string_view(text).substr(at));
    return out;
}

} // namespace

TEST(GapBuffer, ChangesAtTheStartTheEndAndAcrossTheGapGiveTheTextAStringGives)
{
    struct Step {
        size_t start;
        size_t count;
        const char* bytes;
        const char* want;
    };
    // Each step starts from the text the step before left.
    const Step steps[] = {
        {0, 0, "hello world", "hello world"},
        {0, 0, ">", ">hello world"},           // at the start, gap from the end
        {12, 0, "<", ">hello world<"},         // at the end
        {6, 1, "_", ">hello_world<"},          // in the middle
        {7, 0, "big ", ">hello_big world<"},   // just after the gap
        {8, 6, "", ">hello_bld<"},             // a deletion that spans the gap (at 11)
        {2, 3, "EL", ">hELo_bld<"},            // a replacement before it
        {99, 5, "!", ">hELo_bld<!"},           // past the end: clamped
        {0, 99, "", ""},                       // everything
        {0, 0, "again", "again"},
    };
    GapBuffer buffer;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.want);
        buffer.Replace(s.start, s.count, s.bytes);
        EXPECT_EQ(Whole(buffer), s.want);
        EXPECT_EQ(buffer.Length(), std::string(s.want).size());
    }
    buffer.Assign("abc");
    EXPECT_EQ(Whole(buffer), "abc");
    EXPECT_EQ(buffer.GapPosition(), 3u) << "a new text keeps its room at the end";
}

TEST(GapBuffer, RandomChangesAndLongInsertionsMatchAString)
{
    std::mt19937 random(99);
    GapBuffer buffer;
    std::string model;
    for (int step = 0; step < 4000; ++step) {
        size_t start = random() % (model.size() + 1);
        size_t count = random() % 4 == 0 ? random() % 20 : 0;
        // Now and then a long insertion, so the buffer must grow mid-text.
        std::string bytes(random() % 50 == 0 ? 3000 : random() % 4, char('a' + step % 26));
        buffer.Replace(start, count, bytes);
        model.replace(start, std::min(count, model.size() - start), bytes);
        ASSERT_EQ(buffer.GapPosition(), start + bytes.size()) << "step " << step;
        if (model.size() > 20000) {
            buffer.Replace(0, 15000, "");
            model.erase(0, 15000);
        }
        ASSERT_EQ(buffer.Length(), model.size()) << "step " << step;
        ASSERT_EQ(Whole(buffer), model) << "step " << step;
    }
}

TEST(GapBuffer, BytesTakenFromItsOwnTextSurviveTheMove)
{
    GapBuffer buffer;
    buffer.Assign("abcdef");
    buffer.Replace(3, 0, "XY"); // the gap now after "abcXY"
    SplitText text = buffer.Text();
    buffer.Replace(0, 0, text.Back()); // "def", which the gap move would shift
    EXPECT_EQ(Whole(buffer), "defabcXYdef");
    text = buffer.Text();
    buffer.Assign(text.Front().substr(1)); // "ef" of the text itself
    EXPECT_EQ(Whole(buffer), "ef");
}

TEST(SplitText, ReadsAcrossTheGapAsOneText)
{
    const std::string whole = "ab\r\ncd";
    for (const SplitText& text : EverySplit(whole)) {
        SCOPED_TRACE(text.Front().size());
        ASSERT_EQ(text.size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i)
            EXPECT_EQ(text[i], whole[i]);
        EXPECT_EQ(text.Copy(1, 4), "b\r\nc");
        EXPECT_EQ(text.Copy(4, 99), "cd") << "clamped to the end";
        std::string scratch;
        EXPECT_EQ(text.Piece(1, 4, scratch), "b\r\nc");
        char bytes[2];
        EXPECT_EQ(text.Piece(2, 2, bytes), "\r\n");
        EXPECT_TRUE(text.Equals(whole));
        EXPECT_FALSE(text.Equals("ab\r\ncD"));
        EXPECT_FALSE(text.Equals("ab\r\nc"));
    }
}

// A unit cut in two by the gap (a CR LF, a UTF-8 sequence) is still one unit,
// and every rule answers as it does on the text in one piece.
TEST(SplitText, UnitsAndWordsAnswerTheSameWhereverTheGapFalls)
{
    const std::string texts[] = {
        "a\r\nb",
        "x\xC3\xA9y \xE2\x82\xAC\xF0\x9F\x98\x80z",
        "one two\tthree\r\n\r\nfour\rfive\nsix",
        "\xF0\xE2\x82\xAC\xC3 \xED\xA0\x80",
    };
    for (const std::string& whole : texts) {
        for (const SplitText& text : EverySplit(whole)) {
            SCOPED_TRACE(testing::Message() << '"' << whole << "\" split at " << text.Front().size());
            for (size_t pos = 0; pos <= whole.size(); ++pos) {
                SCOPED_TRACE(pos);
                EXPECT_EQ(UnitLength(text, pos), UnitLength(whole, pos));
                EXPECT_EQ(MultiByteSequenceLength(text, pos), MultiByteSequenceLength(whole, pos));
                EXPECT_EQ(PrevUnit(text, pos), PrevUnit(whole, pos));
                EXPECT_EQ(IsUnitBoundary(text, pos), IsUnitBoundary(whole, pos));
                EXPECT_EQ(FloorBoundary(text, pos), FloorBoundary(whole, pos));
                EXPECT_EQ(CeilBoundary(text, pos), CeilBoundary(whole, pos));
                EXPECT_EQ(LineBreakLength(text, pos), LineBreakLength(whole, pos));
                EXPECT_EQ(NextWordStart(text, pos), NextWordStart(whole, pos));
                EXPECT_EQ(PrevWordStart(text, pos), PrevWordStart(whole, pos));
                EXPECT_EQ(WordAt(text, pos).start, WordAt(whole, pos).start);
                EXPECT_EQ(WordAt(text, pos).end, WordAt(whole, pos).end);
            }
        }
    }
}

// Rows with made-up positions: row i covers 10 bytes from 10 * i.
TEST(RowStore, SplicesAnywhereMoveOnlyTheRowsAfterThemAndMatchAnArray)
{
    auto rowAt = [](size_t start, size_t length) { return Row{start, start + length, 0, true}; };
    std::vector<Row> model;
    for (size_t i = 0; i < 200; ++i)
        model.push_back(rowAt(10 * i, 10));
    RowStore store;
    store.Assign(model);

    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        int count = int(model.size());
        // The start, the end, near the last change, or anywhere.
        int first = step % 4 == 0 ? 0 : step % 4 == 1 ? count - 1 : int(random() % size_t(count));
        int replaced = std::min(count - first, int(random() % 3));
        size_t removed = random() % 15;
        size_t inserted = random() % 15;
        // The fresh rows lie where the replaced ones began.
        size_t at = model[size_t(first)].start;
        std::vector<Row> fresh;
        for (size_t n = random() % 3; n > 0; --n)
            fresh.push_back(rowAt(at + 3 * n, 3));
        if (fresh.empty() && replaced == count)
            fresh.push_back(rowAt(at, 0)); // the store is never left without rows

        store.Splice(first, replaced, fresh, removed, inserted);
        model.erase(model.begin() + first, model.begin() + first + replaced);
        for (size_t i = size_t(first); i < model.size(); ++i) {
            model[i].start += inserted - removed;
            model[i].end += inserted - removed;
        }
        model.insert(model.begin() + first, fresh.begin(), fresh.end());

        ASSERT_EQ(store.Count(), int(model.size())) << "step " << step;
        for (int i = 0; i < store.Count(); ++i)
            ASSERT_EQ(store.At(i), model[size_t(i)]) << "step " << step << " row " << i;
    }
}

TEST(RowStore, FindsTheRowOfAPositionOnBothSidesOfTheGap)
{
    RowStore store;
    store.Assign({Row{0, 5, 1, false}, Row{6, 9, 1, false}, Row{10, 20, 0, true}, Row{20, 25, 0, false}});
    // Five bytes typed into the second row: the rows after it move by five.
    store.Splice(1, 1, {Row{6, 14, 1, false}}, 0, 5);
    const std::pair<size_t, int> cases[] = {{0, 0}, {5, 0}, {6, 1}, {14, 1}, {15, 2}, {24, 2}, {25, 3}, {99, 3}};
    for (auto [pos, row] : cases)
        EXPECT_EQ(store.LastStartingAtOrBefore(pos), row) << "pos " << pos;
    EXPECT_EQ(store.At(3), (Row{25, 30, 0, false}));
}
