/*
 * Edits a byte text together with its selection and one undo record. Replace widens the range to
 * whole units, changes the bytes, sets the caret and hands the removed bytes to RecordUndo, which
 * joins them to an open run or starts a new record. SetSelection closes the run when the selection
 * moves, while Replace, SetText and Undo place it through SetSelectionRaw.
 */
#include "controls/edit_document.h"

#include <utility>

namespace platform::controls::edit {

std::string EditDocument::SelectedText() const
{
    return View().Copy(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Takes the positions as they are, so callers pass ones already on boundaries. It leaves the undo
// run open, which lets typed characters join.
void EditDocument::SetSelectionRaw(size_t anchor, size_t caret)
{
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    ++m_selectionRevision;
}

void EditDocument::SetSelection(size_t anchor, size_t caret)
{
    anchor = std::min(anchor, Length());
    caret = std::min(caret, Length());
    // An empty selection is rounded once: with a two-byte character at 4..6, a caret at 5 goes to
    // 4. Rounding its ends apart would select the character.
    if (anchor == caret) {
        anchor = caret = FloorBoundary(View(), caret);
    } else if (anchor < caret) {
        anchor = FloorBoundary(View(), anchor);
        caret = CeilBoundary(View(), caret);
    } else {
        anchor = CeilBoundary(View(), anchor);
        caret = FloorBoundary(View(), caret);
    }
    if (anchor == m_anchor && caret == m_caret)
        return;
    // A caret moved by hand ends a run of typing: the next character typed is
    // an edit of its own.
    m_undo.open = false;
    SetSelectionRaw(anchor, caret);
}

void EditDocument::MoveCaret(size_t caret, bool extend)
{
    SetSelection(extend ? m_anchor : caret, caret);
}

TextChange EditDocument::Replace(size_t start, size_t end, std::string_view bytes, EditKind kind)
{
    start = std::min(start, Length());
    end = std::min(end, Length());
    if (end < start)
        std::swap(start, end);
    start = FloorBoundary(View(), start);
    end = CeilBoundary(View(), end);

    // Copied before the bytes change, for undo and for the comparison that sets textKept.
    std::string removed = View().Copy(start, end - start);
    m_text.Replace(start, end - start, bytes);
    TextChange change{start, removed.size(), bytes.size(), removed == bytes};

    size_t caret = CeilBoundary(View(), start + bytes.size());
    SetSelectionRaw(caret, caret);
    m_modified = true;
    ++m_textRevision;
    RecordUndo(change, std::move(removed), kind);
    return change;
}

void EditDocument::RecordUndo(const TextChange& change, std::string removed, EditKind kind)
{
    UndoRecord& last = m_undo;
    if (last.valid && last.open && last.kind == kind) {
        switch (kind) {
        case EditKind::Typing:
            // A run starting at 3 with 2 bytes inserted takes a character typed at 5. last.removed
            // isn't tested, so typing over a selection and the typing after it are undone
            // together.
            if (change.removed == 0 && change.start == last.start + last.inserted) {
                last.inserted += change.inserted;
                return;
            }
            break;
        case EditKind::Backspace:
            // Deleting backwards moves the start down: 1 byte removed at 4 meets a run at 5 and
            // goes in front of its bytes.
            if (change.inserted == 0 && last.inserted == 0 && change.start + change.removed == last.start) {
                last.removed.insert(0, removed);
                last.start = change.start;
                return;
            }
            break;
        case EditKind::ForwardDelete:
            if (change.inserted == 0 && last.inserted == 0 && change.start == last.start) {
                last.removed += removed;
                return;
            }
            break;
        case EditKind::Other: break;
        }
    }
    m_undo = UndoRecord{true, kind != EditKind::Other, kind, change.start, std::move(removed), change.inserted};
}

TextChange EditDocument::SetText(std::string_view bytes)
{
    TextChange change{0, Length(), bytes.size()};
    m_text.Assign(bytes);
    SetSelectionRaw(0, 0);
    EmptyUndo();
    m_modified = false;
    ++m_textRevision;
    return change;
}

bool EditDocument::Undo(TextChange* change)
{
    if (!m_undo.valid)
        return false;
    UndoRecord last = std::move(m_undo);
    std::string taken = View().Copy(last.start, last.inserted);
    m_text.Replace(last.start, last.inserted, last.removed);
    if (change)
        *change = TextChange{last.start, last.inserted, last.removed.size(), taken == last.removed};
    size_t restoredEnd = last.start + last.removed.size();
    SetSelectionRaw(last.start, restoredEnd);
    m_modified = true;
    ++m_textRevision;
    // The reverse edit, closed so that later typing doesn't join it. Undoing abc typed at 2 stores
    // abc as removed and 0 inserted, and a second undo puts it back.
    m_undo = UndoRecord{true, false, EditKind::Other, last.start, std::move(taken), last.removed.size()};
    return true;
}

} // namespace platform::controls::edit
