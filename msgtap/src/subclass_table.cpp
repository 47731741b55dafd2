// The shared subclass table and its searches. Every search stays below the
// high-water mark, so rows beyond it are never looked at.

#include "subclass_table.h"

#include "platform/user.h"

namespace msgtap {
namespace {

SubclassState g_subclasses;

bool InUse(const SubclassEntry& entry) { return entry.ownerCtl != 0; }

} // namespace

SubclassState& Subclasses() { return g_subclasses; }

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
    if (row == g_subclasses.usedRows)
        ++g_subclasses.usedRows;
}

std::optional<WORD> FindRow(HWND hwnd)
{
    const SubclassEntry& cached = g_subclasses.rows[g_subclasses.lastRow];
    if (cached.hwnd == hwnd && InUse(cached))
        return g_subclasses.lastRow;
    for (WORD row = 0; row < g_subclasses.usedRows; ++row) {
        const SubclassEntry& entry = g_subclasses.rows[row];
        if (entry.hwnd == hwnd && InUse(entry)) {
            g_subclasses.lastRow = row;
            return row;
        }
    }
    return std::nullopt;
}

void FreeRow(WORD row) { g_subclasses.rows[row] = {}; }

void ReleaseOwner(HCTL ownerCtl)
{
    bool anyInUse = false;
    for (WORD row = 0; row < g_subclasses.usedRows; ++row) {
        SubclassEntry& entry = g_subclasses.rows[row];
        if (InUse(entry) && entry.ownerCtl == ownerCtl) {
            SetWindowLong(entry.hwnd, GWL_WNDPROC, entry.prevProc);
            entry = {};
        }
        anyInUse = anyInUse || InUse(entry);
    }
    if (!anyInUse)
        g_subclasses.usedRows = 0;
}

} // namespace msgtap
