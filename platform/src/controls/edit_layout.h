#pragma once
// The rows an editing box shows its text in, and the pixel positions of its
// characters within a row.
//
// A multi-line box breaks its text into paragraphs at every line break (CR LF,
// or a lone CR or LF) and, when it wraps, each paragraph into rows at the
// width of its formatting rectangle: a row ends before the last word that
// does not fit, the blanks after a word stay on the row they follow (they may
// run past the edge), and a word wider than the whole row is broken between
// characters. A single-line box has one row holding everything.
//
// A change of the text re-wraps only from the paragraph row it touches (and
// the row before it, which the first word may now fit on) until a new row
// starts where an old one did, in unchanged text; the rows after that are
// only moved by the change's length, which the row store does without
// touching them (edit_row_store.h). Widths come from a TextMeasure, which
// the box backs with its per-font cache of glyph widths.

#include "controls/edit_document.h"
#include "controls/edit_row_store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::controls::edit {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of one unit that starts `x` pixels from its row's start
    // (tabs depend on where they are). Line breaks take no room and are
    // never asked about.
    virtual int Advance(std::string_view unit, int x) = 0;
};

// The rows a change touched, in the new numbering: their content or their
// place changed. When rows were added or removed every row below moved too.
struct LayoutDamage {
    int firstRow = -1;
    int lastRow = -1;
    bool rowsBelowMoved = false;

    bool Empty() const { return firstRow < 0; }
};

enum class LineMode {
    SingleLine, // one row, line breaks included
    Paragraphs, // a row per paragraph, no wrapping
    Wrapped,    // paragraphs wrapped at the width
};

class EditLayout {
public:
    EditLayout() { m_rows.Assign({Row{}}); }

    LineMode Mode() const { return m_mode; }
    int WrapWidth() const { return m_width; }
    // Both take effect at the next Rebuild.
    void SetMode(LineMode mode) { m_mode = mode; }
    void SetWrapWidth(int width) { m_width = width; }

    void Rebuild(const SplitText& text, TextMeasure& measure);
    // Follows one Replace of the document; `text` is the text after it.
    LayoutDamage Update(const SplitText& text, const TextChange& change, TextMeasure& measure);

    int RowCount() const { return m_rows.Count(); }
    Row RowAt(int row) const { return m_rows.At(row); }
    // The row showing position `pos`. A position where a row wraps is both the
    // end of one row and the start of the next: `atRowEnd` picks the first.
    int RowOf(size_t pos, bool atRowEnd = false) const;

    // Pixels from the row's start to `pos` (clamped to the row).
    int XOf(const SplitText& text, int row, size_t pos, TextMeasure& measure) const;
    int RowWidth(const SplitText& text, int row, TextMeasure& measure) const;

    struct Hit {
        size_t pos = 0;
        bool atRowEnd = false; // the end of a wrapped row, shown on this row
    };
    // The unit boundary of the row nearest to `x` pixels from its start.
    Hit PositionAtX(const SplitText& text, int row, int x, TextMeasure& measure) const;

private:
    Row WrapRow(const SplitText& text, size_t start, TextMeasure& measure) const;
    int FirstRowToRewrap(const SplitText& text, size_t editStart) const;

    LineMode m_mode = LineMode::SingleLine;
    int m_width = 0;
    RowStore m_rows; // never empty
};

} // namespace platform::controls::edit
