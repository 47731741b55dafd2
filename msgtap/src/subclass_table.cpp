// The shared subclass table and its searches. Every search stays below the
// high-water mark, so rows beyond it are never looked at.

#include "subclass_table.h"

#include "platform/user.h"

namespace msgtap {

namespace detail {

SubclassState g_subclasses;
WORD g_rowOfWindow[0x10000];
WNDPROC g_prevProcedure[TableRows];

} // namespace detail

namespace {

using detail::g_rowOfWindow;
using detail::g_subclasses;

bool InUse(const SubclassEntry& entry) { return entry.ownerCtl != 0; }

// The first row in use, from row 0, that holds `hwnd`, as row + 1; 0 for none.
WORD ScanForRow(HWND hwnd)
{
    for (WORD row = 0; row < g_subclasses.usedRows; ++row)
        if (g_subclasses.rows[row].hwnd == hwnd && InUse(g_subclasses.rows[row]))
            return WORD(row + 1);
    return 0;
}

// Frees a row. Its window leaves the index, or, should another row in use
// hold it too (a subclass made without the check before it), the index
// names that row, as a scan would find it.
void ClearRow(SubclassEntry& entry)
{
    const HWND hwnd = entry.hwnd;
    const WORD row = WORD(&entry - g_subclasses.rows);
    const bool indexed = g_rowOfWindow[hwnd] == row + 1;
    entry = {};
    detail::g_prevProcedure[row] = nullptr;
    if (indexed)
        g_rowOfWindow[hwnd] = ScanForRow(hwnd);
}

} // namespace

WORD RowsInUse()
{
    WORD count = 0;
    for (WORD row = 0; row < g_subclasses.usedRows; ++row)
        if (InUse(g_subclasses.rows[row]))
            ++count;
    return count;
}

bool TableFull() { return RowsInUse() >= TableRows; }

bool IsSubclassed(HWND hwnd)
{
    for (WORD row = 0; row < g_subclasses.usedRows; ++row)
        if (g_subclasses.rows[row].hwnd == hwnd)
            return true;
    return false;
}

std::optional<WORD> ChooseFreeRow()
{
    for (WORD row = 0; row < g_subclasses.usedRows; ++row)
        if (!InUse(g_subclasses.rows[row]))
            return row;
    if (g_subclasses.usedRows >= TableRows)
        return std::nullopt;
    return g_subclasses.usedRows;
}

void FillRow(WORD row, HWND hwnd, LONG prevProc, HCTL ownerCtl)
{
    g_subclasses.rows[row] = {hwnd, prevProc, ownerCtl};
    detail::g_prevProcedure[row] = WndProcFromHandle(prevProc);
    if (row == g_subclasses.usedRows)
        ++g_subclasses.usedRows;
    // The index keeps the lowest row that holds the window.
    WORD& indexed = g_rowOfWindow[hwnd];
    if (ownerCtl != 0 && (indexed == 0 || indexed > row + 1))
        indexed = WORD(row + 1);
}

void FreeRow(SubclassEntry& row) { ClearRow(row); }

void ReleaseOwner(HCTL ownerCtl)
{
    bool anyInUse = false;
    for (WORD row = 0; row < g_subclasses.usedRows; ++row) {
        SubclassEntry& entry = g_subclasses.rows[row];
        if (InUse(entry) && entry.ownerCtl == ownerCtl) {
            SetWindowLong(entry.hwnd, GWL_WNDPROC, entry.prevProc);
            ClearRow(entry);
        }
        anyInUse = anyInUse || InUse(entry);
    }
    if (!anyInUse)
        g_subclasses.usedRows = 0;
}

} // namespace msgtap
