#pragma once
// The text of one editing box without any window: the bytes (in a gap
// buffer, so a change costs its own size and the distance from the last
// one, never the length of the text), the selection
// (an anchor and a caret, both on unit boundaries of edit_units.h), the
// modified flag and one level of undo.
//
// Every change of the bytes goes through Replace, which answers what it did
// (a TextChange, for the layout to follow) and leaves the caret after the
// inserted bytes. Should the new bytes join with their neighbours (half a
// UTF-8 sequence typed beside the rest of it, a CR put before an LF), the
// caret moves to the end of the unit they form, so it never splits one.
//
// Undo keeps the last edit. Characters typed one after another at the caret
// count as one edit, as do Backspaces and Deletes in a row; any caret move in
// between ends the run. Undoing an edit is itself an edit, so a second undo
// puts it back.

#include "controls/edit_gap_buffer.h"
#include "controls/edit_units.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::controls::edit {

struct TextChange {
    size_t start = 0;
    size_t removed = 0;  // bytes taken out at start
    size_t inserted = 0; // bytes put in their place
    // The bytes put in are the very bytes taken out: the text is as it was
    // (a character typed over the same character selected, say).
    bool textKept = false;
};

enum class EditKind {
    Typing,        // a typed character at the caret
    Backspace,     // the unit before the caret
    ForwardDelete, // the unit after the caret
    Other,         // paste, cut, replacement by the program
};

class EditDocument {
public:
    // The bytes where they lie, good until the next change.
    SplitText View() const { return m_text.Text(); }
    // A copy of the whole text, for those who need it in one piece.
    std::string Text() const { return View().Copy(0, Length()); }
    size_t Length() const { return m_text.Length(); }

    // --- Selection ---------------------------------------------------------
    size_t Anchor() const { return m_anchor; }
    size_t Caret() const { return m_caret; }
    size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string SelectedText() const;
    // Both ends are clamped to the text and moved to unit boundaries: the
    // lower end down and the upper end up, so a selection covers whole
    // characters; an empty selection stays empty.
    void SetSelection(size_t anchor, size_t caret);
    // Moves the caret; with `extend` the anchor stays, otherwise it follows.
    void MoveCaret(size_t caret, bool extend);

    // --- Changes -----------------------------------------------------------
    // Replaces bytes start..end (clamped and widened to whole units) by
    // `bytes` and sets the modified flag. The selection becomes the caret
    // after the inserted bytes.
    TextChange Replace(size_t start, size_t end, std::string_view bytes, EditKind kind);
    TextChange ReplaceSelection(std::string_view bytes, EditKind kind)
    {
        return Replace(SelectionStart(), SelectionEnd(), bytes, kind);
    }
    // New text from the program: the caret goes to the start, undo is emptied
    // and the modified flag cleared.
    TextChange SetText(std::string_view bytes);

    bool CanUndo() const { return m_undo.valid; }
    // Reverses the last edit and selects what it brought back (or puts the
    // caret where it took text out). Answers the change, or nothing to do.
    bool Undo(TextChange* change);
    void EmptyUndo() { m_undo = UndoRecord{}; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Counts every change of the bytes, and of the selection, so a caller
    // can tell whether someone else changed them while it waited.
    uint64_t TextRevision() const { return m_textRevision; }
    uint64_t SelectionRevision() const { return m_selectionRevision; }

private:
    struct UndoRecord {
        bool valid = false;
        bool open = false; // later edits of the same kind may still join it
        EditKind kind = EditKind::Other;
        size_t start = 0;
        std::string removed;
        size_t inserted = 0;
    };

    void RecordUndo(const TextChange& change, std::string removed, EditKind kind);
    void SetSelectionRaw(size_t anchor, size_t caret);

    GapBuffer m_text;
    size_t m_anchor = 0;
    size_t m_caret = 0;
    bool m_modified = false;
    UndoRecord m_undo;
    uint64_t m_textRevision = 0;
    uint64_t m_selectionRevision = 0;
};

} // namespace platform::controls::edit
