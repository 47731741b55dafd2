#include "controls/edit_layout.h"

#include "core/check.h"

#include <algorithm>
#include <iterator>

namespace platform::controls::edit {

namespace {

bool IsTextEnd(const Row& row, const SplitText& text)
{
    return row.end >= text.size() && row.breakLength == 0 && !row.soft;
}

// A single-line row holds its line breaks; they take no room.
int AdvanceAt(const SplitText& text, size_t at, size_t length, int x, TextMeasure& measure)
{
    char scratch[4];
    return LineBreakLength(text, at) ? 0 : measure.Advance(text.Piece(at, length, scratch), x);
}

} // namespace

Row EditLayout::WrapRow(const SplitText& text, size_t start, TextMeasure& measure) const
{
    const bool wraps = m_mode == LineMode::Wrapped;
    size_t pos = start;
    int x = 0;
    size_t lastWordStart = start; // where the row may break: the start of a word after blanks
    bool afterBlank = false;
    while (pos < text.size()) {
        if (size_t lineBreak = LineBreakLength(text, pos))
            return Row{start, pos, uint8_t(lineBreak), false};
        size_t length = UnitLength(text, pos);
        char scratch[4];
        std::string_view unit = text.Piece(pos, length, scratch);
        if (ClassAt(text, pos) == CharClass::Blank) {
            // Blanks never push a row over: they hang past the edge.
            x += measure.Advance(unit, x);
            pos += length;
            afterBlank = true;
            continue;
        }
        if (afterBlank) {
            lastWordStart = pos;
            afterBlank = false;
        }
        int advance = measure.Advance(unit, x);
        if (wraps && pos > start && x + advance > m_width)
            return Row{start, lastWordStart > start ? lastWordStart : pos, 0, true};
        x += advance;
        pos += length;
    }
    return Row{start, text.size(), 0, false};
}

void EditLayout::Rebuild(const SplitText& text, TextMeasure& measure)
{
    if (m_mode == LineMode::SingleLine) {
        m_rows.Assign({Row{0, text.size(), 0, false}});
        return;
    }
    std::vector<Row> rows;
    size_t start = 0;
    while (true) {
        Row row = WrapRow(text, start, measure);
        rows.push_back(row);
        if (IsTextEnd(row, text))
            break;
        start = row.Next();
    }
    m_rows.Assign(std::move(rows));
}

// A row's first word decides whether the row before it (when that one was
// wrapped) had room to spare: an edit inside that word, or just after it, may
// let the word move up. Words broken across rows pass the question on.
int EditLayout::FirstRowToRewrap(const SplitText& text, size_t editStart) const
{
    int row = RowOf(editStart);
    // The part of the word before the edit that is already known to be all
    // word characters ends at `checked`: each row is walked once, so a long
    // word wrapped over many rows costs its length, not its length per row.
    size_t checked = editStart;
    while (row > 0 && m_rows.At(row - 1).soft) {
        size_t pos = m_rows.At(row).start;
        while (pos < checked && pos < text.size() && ClassAt(text, pos) == CharClass::Word)
            pos = NextUnit(text, pos);
        if (pos < checked)
            break;
        checked = m_rows.At(row).start;
        --row;
    }
    return row;
}

LayoutDamage EditLayout::Update(const SplitText& text, const TextChange& change, TextMeasure& measure)
{
    if (m_mode == LineMode::SingleLine) {
        m_rows.Assign({Row{0, text.size(), 0, false}});
        return LayoutDamage{0, 0, false};
    }
    if (change.removed == 0 && change.inserted == 0)
        return LayoutDamage{};

    // The new bytes may join the unit before them (a CR before an inserted
    // LF, half a UTF-8 sequence): the change starts at that unit.
    const size_t editStart = FloorBoundary(text, change.start);
    const size_t newEditEnd = change.start + change.inserted;
    const int first = FirstRowToRewrap(text, editStart);

    std::vector<Row> fresh;
    const size_t oldCount = size_t(m_rows.Count());
    size_t oldResume = oldCount; // the first old row kept, moved by the change
    size_t searchOld = size_t(first) + 1;
    size_t start = m_rows.At(first).start;
    while (true) {
        Row row = WrapRow(text, start, measure);
        fresh.push_back(row);
        if (IsTextEnd(row, text))
            break;
        start = row.Next();
        if (start < newEditEnd)
            continue;
        // From here on the text is the old text moved by the change: where an
        // old row started at the same place, the rows agree again.
        size_t oldStart = start - change.inserted + change.removed;
        while (searchOld < oldCount && m_rows.At(int(searchOld)).start < oldStart)
            ++searchOld;
        if (searchOld < oldCount && m_rows.At(int(searchOld)).start == oldStart) {
            oldResume = searchOld;
            break;
        }
    }

    size_t unchanged = 0;
    while (unchanged < fresh.size() && size_t(first) + unchanged < oldResume &&
           fresh[unchanged] == m_rows.At(first + int(unchanged)) && fresh[unchanged].Next() <= editStart)
        ++unchanged;

    const size_t replacedCount = oldResume - size_t(first);
    m_rows.Splice(first, int(replacedCount), fresh, change.removed, change.inserted);
    PLATFORM_CHECK(m_rows.Count() > 0 && m_rows.At(m_rows.Count() - 1).Next() == text.size());

    LayoutDamage damage;
    damage.firstRow = first + int(std::min(unchanged, fresh.size() - 1));
    damage.lastRow = first + int(fresh.size()) - 1;
    damage.rowsBelowMoved = fresh.size() != replacedCount;
    return damage;
}

int EditLayout::RowOf(size_t pos, bool atRowEnd) const
{
    int row = m_rows.LastStartingAtOrBefore(pos);
    if (atRowEnd && row > 0 && m_rows.At(row).start == pos && m_rows.At(row - 1).soft)
        --row;
    return row;
}

int EditLayout::XOf(const SplitText& text, int row, size_t pos, TextMeasure& measure) const
{
    const Row r = m_rows.At(row);
    size_t stop = std::clamp(pos, r.start, r.end);
    int x = 0;
    for (size_t at = r.start; at < stop;) {
        size_t length = UnitLength(text, at);
        x += AdvanceAt(text, at, length, x, measure);
        at += length;
    }
    return x;
}

int EditLayout::RowWidth(const SplitText& text, int row, TextMeasure& measure) const
{
    return XOf(text, row, m_rows.At(row).end, measure);
}

EditLayout::Hit EditLayout::PositionAtX(const SplitText& text, int row, int x, TextMeasure& measure) const
{
    const Row r = m_rows.At(row);
    int left = 0;
    for (size_t at = r.start; at < r.end;) {
        size_t length = UnitLength(text, at);
        int advance = AdvanceAt(text, at, length, left, measure);
        if (x < left + (advance + 1) / 2)
            return Hit{at, false};
        left += advance;
        at += length;
    }
    return Hit{r.end, r.soft};
}

} // namespace platform::controls::edit
