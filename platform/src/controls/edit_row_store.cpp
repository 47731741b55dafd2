/*
 * Keeps a layout's rows in a gap buffer that Splice edits and lookups read through At. An edit
 * first brings the gap to the end of the rows it replaces, then lets the gap swallow them, and
 * only then makes room, copies and adds to the shift.
 */
#include "controls/edit_row_store.h"

#include "core/check.h"

#include <algorithm>
#include <utility>

namespace platform::controls::edit {

int RowStore::LastStartingAtOrBefore(size_t pos) const
{
    // Row starts rise with the index: find the first that starts after `pos`.
    int low = 0;
    int high = Count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (At(middle).start <= pos)
            low = middle + 1;
        else
            high = middle;
    }
    // `low` now counts the rows starting at or before `pos`: starts 0, 10, 20 with `pos` 15 give
    // 2, so row 1. The clamp covers a count of 0.
    return std::max(0, low - 1);
}

void RowStore::Assign(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    m_gapStart = m_gapEnd = m_rows.size();
    m_shift = 0;
}

void RowStore::MoveGap(size_t to)
{
    while (m_gapStart < to) {
        Row row = m_rows[m_gapEnd++];
        row.start += m_shift;
        row.end += m_shift;
        m_rows[m_gapStart++] = row;
    }
    // Rows crossing to the far side give up the shift that At will add back, so their real
    // positions stay the same.
    while (m_gapStart > to) {
        Row row = m_rows[--m_gapStart];
        row.start -= m_shift;
        row.end -= m_shift;
        m_rows[--m_gapEnd] = row;
    }
}

void RowStore::Reserve(size_t room)
{
    if (GapLength() >= room)
        return;
    const size_t count = size_t(Count());
    // Room for a quarter more rows than there are, as the text's buffer keeps.
    const size_t capacity = count + room + std::max(size_t(64), count / 4);
    const size_t after = m_rows.size() - m_gapEnd;
    std::vector<Row> rows(capacity);
    std::copy(m_rows.begin(), m_rows.begin() + std::ptrdiff_t(m_gapStart), rows.begin());
    std::copy(m_rows.begin() + std::ptrdiff_t(m_gapEnd), m_rows.end(), rows.end() - std::ptrdiff_t(after));
    m_rows = std::move(rows);
    // The tail keeps its distance from the array's end, so only this index changes.
    m_gapEnd = capacity - after;
}

void RowStore::Splice(int first, int count, const std::vector<Row>& fresh, size_t removed, size_t inserted)
{
    PLATFORM_CHECK(first >= 0 && count >= 0 && first + count <= Count());
    MoveGap(size_t(first + count));
    m_gapStart -= size_t(count); // the replaced rows join the gap
    // Called after the gap has widened, so the replaced rows' slots count as room.
    Reserve(fresh.size());
    std::copy(fresh.begin(), fresh.end(), m_rows.begin() + std::ptrdiff_t(m_gapStart));
    m_gapStart += fresh.size();
    // Comes after MoveGap, which must settle rows with the old shift. Removing 5 bytes and
    // inserting 2 wraps round to adding -3.
    m_shift += inserted - removed;
}

} // namespace platform::controls::edit
