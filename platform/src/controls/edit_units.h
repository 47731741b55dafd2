#pragma once
// The character units of an editing box's text. The text is bytes; a unit is
// what the caret steps over and what a selection may start or end beside:
//   - a CR LF pair (one line break),
//   - a valid UTF-8 sequence (no overlong forms, no surrogates, nothing above
//     U+10FFFF: the same rule the display uses to decode it),
//   - any other single byte (a lone CR or LF, ASCII, or a byte that is not
//     valid UTF-8, which the display shows as a Windows-1252 character).
// Valid sequences never overlap, so a boundary can be found by looking at
// most three bytes back, without decoding the text from its start. The text
// may lie on both sides of the document's gap (edit_split_text.h); a plain
// string converts.

#include "controls/edit_split_text.h"

#include <cstddef>
#include <string_view>

namespace platform::controls::edit {

// The length of the valid UTF-8 sequence of two or more bytes starting at
// `pos`, or 0 when none starts there.
size_t MultiByteSequenceLength(const SplitText& text, size_t pos);

// The length of the unit starting at `pos` (0 at the end).
size_t UnitLength(const SplitText& text, size_t pos);
size_t NextUnit(const SplitText& text, size_t pos);
size_t PrevUnit(const SplitText& text, size_t pos);
bool IsUnitBoundary(const SplitText& text, size_t pos);
// The boundary at or before / at or after `pos` (clamped to the text).
size_t FloorBoundary(const SplitText& text, size_t pos);
size_t CeilBoundary(const SplitText& text, size_t pos);

// The bytes of a line break starting at `pos`: 2 for CR LF, 1 for a lone CR
// or LF, 0 when none starts there.
size_t LineBreakLength(const SplitText& text, size_t pos);

enum class CharClass { Blank, LineBreak, Word };
// The class of the unit starting at `pos` (which must be before the end).
CharClass ClassAt(const SplitText& text, size_t pos);

// Word movement: the start of the next word after `pos`, the start of the
// word at or before `pos`, and the word (or run of blanks) at `pos` that a
// double click selects. A line break is a stop of its own, so word moves
// never jump over a line's end.
size_t NextWordStart(const SplitText& text, size_t pos);
size_t PrevWordStart(const SplitText& text, size_t pos);
struct ByteRange {
    size_t start = 0;
    size_t end = 0;
};
ByteRange WordAt(const SplitText& text, size_t pos);

// The longest prefix of `bytes` that holds at most `limit` bytes and ends on a
// unit boundary of `bytes` itself (so a cut never leaves half a sequence or
// half a CR LF).
size_t FittingPrefix(std::string_view bytes, size_t limit);

} // namespace platform::controls::edit
