#pragma once
// The table of subclassed windows, one per process: every MsgTapper instance
// on every form shares it, as windows belong to the whole process.
//
// A row is in use exactly when its ownerCtl is not 0; a row in use holds a
// window whose procedure we replaced and the procedure it had before. No
// window is in two rows in use. usedRows is a high-water mark: every row at
// or above it is free, rows below it may be free; it falls back to 0 only
// when an instance's release leaves no row in use. lastRow caches the row of
// the most recent window message, so a stream of messages to one window
// finds its row at once.
//
// Beside the table, an index from window handle to row keeps the lookup of
// a window that misses lastRow as short as a hit: every window message to
// a subclassed window looks its row up, and a scan of 500 rows would cost
// more than the message itself. It names only rows in use, and since no
// window is in two of them it finds exactly the row a scan from row 0 would.
//
// sharedRetval and sharedDoDef are the cells the MsgQueue handler's `retval`
// and `doDef` parameters refer to; there is one of each for the library.

#include "host/types.h"

#include <optional>

namespace msgtap {

constexpr WORD TableRows = 500;

struct SubclassEntry {
    HWND hwnd = 0;     // the subclassed window; 0 in a free row
    LONG prevProc = 0; // the window's procedure handle before ours (from SetWindowLong)
    HCTL ownerCtl = 0; // the instance whose HwndParam subclassed the window; 0 marks the row free
};

struct SubclassState {
    SubclassEntry rows[TableRows];
    WORD usedRows = 0;
    WORD lastRow = 0;
    intptr_t sharedRetval = 0; // a Long cell: pointer-wide, holding a 32-bit answer
    int16_t sharedDoDef = 0;   // an Integer cell
};

namespace detail {

extern SubclassState g_subclasses;
// Row + 1 of the row in use that holds each window handle; 0 for none.
extern WORD g_rowOfWindow[0x10000];
// The procedure that each row's prevProc handle names, resolved once when the
// row is filled: every message passed on calls it, and a handle names the
// same procedure for the life of the process. Null in a free row.
extern WNDPROC g_prevProcedure[TableRows];

} // namespace detail

// The library-wide state.
inline SubclassState& Subclasses() { return detail::g_subclasses; }

// The rows that hold a window now; freed rows below the high-water mark do
// not count.
WORD RowsInUse();
// TRUE when no new window can be taken: 500 rows are in use. Rows freed
// below the high-water mark are taken again first, so the table is full
// exactly when every one of its rows holds a window.
bool TableFull();
// TRUE when a row below the high-water mark holds `hwnd`.
bool IsSubclassed(HWND hwnd);

// The row for a new subclass: the first free row below the high-water mark,
// else the row at the mark; nothing when the table is full.
std::optional<WORD> ChooseFreeRow();
// Fills `row` and raises the high-water mark when the row is at it.
void FillRow(WORD row, HWND hwnd, LONG prevProc, HCTL ownerCtl);
// The row in use that holds `hwnd`, or null: lastRow first, else through the
// index. A row found becomes lastRow. Inline, as the window procedure's
// first step for every message.
inline SubclassEntry* FindRow(HWND hwnd)
{
    SubclassState& shared = detail::g_subclasses;
    SubclassEntry& cached = shared.rows[shared.lastRow];
    if (cached.hwnd == hwnd && cached.ownerCtl != 0) [[likely]]
        return &cached;
    const WORD indexed = detail::g_rowOfWindow[hwnd];
    if (indexed == 0)
        return nullptr;
    shared.lastRow = WORD(indexed - 1);
    return &shared.rows[shared.lastRow];
}
// The procedure that the prevProc of row number `row` names.
inline WNDPROC PreviousProcedure(WORD row) { return detail::g_prevProcedure[row]; }
// Marks the row free; the high-water mark stays.
void FreeRow(SubclassEntry& row);
// Gives every window that `ownerCtl` holds its old procedure back and frees
// its rows; resets the high-water mark when no row is left in use.
void ReleaseOwner(HCTL ownerCtl);

} // namespace msgtap
