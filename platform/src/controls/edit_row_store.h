#pragma once
// The rows of an editing box's layout, kept so that a change costs what it
// touches, not the length of the text.
//
// The rows lie in one array with a gap at the place of the last change, as
// the text does. Rows before the gap hold their positions as they are; rows
// after it hold theirs less a shift that every change adds to, so a change
// moves all the rows below it at once by changing one number. Moving the gap
// to the place of the next change settles the shift into only the rows it
// passes. Rows taken out or put in at the gap cost nothing for the rest.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::controls::edit {

struct Row {
    size_t start = 0;
    size_t end = 0;          // after the row's last character, before any line break
    uint8_t breakLength = 0; // bytes of the line break that ends the row
    bool soft = false;       // ended by wrapping; the next row starts at `end`

    size_t Next() const { return end + breakLength; }
    bool operator==(const Row&) const = default;
};

class RowStore {
public:
    int Count() const { return int(m_rows.size() - GapLength()); }
    Row At(int index) const
    {
        if (size_t(index) < m_gapStart)
            return m_rows[size_t(index)];
        Row row = m_rows[size_t(index) + GapLength()];
        row.start += m_shift;
        row.end += m_shift;
        return row;
    }
    // The last row that starts at or before `pos`; 0 when none does.
    int LastStartingAtOrBefore(size_t pos) const;

    // Every row anew, in order.
    void Assign(std::vector<Row> rows);
    // Replaces the `count` rows from `first` by `fresh`, and moves every row
    // after them by `inserted - removed` bytes.
    void Splice(int first, int count, const std::vector<Row>& fresh, size_t removed, size_t inserted);

private:
    size_t GapLength() const { return m_gapEnd - m_gapStart; }
    void MoveGap(size_t to);
    void Reserve(size_t room);

    std::vector<Row> m_rows; // the rows and the gap among them
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    // Added to the positions of the rows after the gap (modulo 2^64, so a
    // shift back is the same addition).
    size_t m_shift = 0;
};

} // namespace platform::controls::edit
