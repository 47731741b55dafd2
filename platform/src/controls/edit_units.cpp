/*
 * Divides text into units and words using two tests at a position, one for line breaks and one for
 * multi-byte sequences. Forward steps take the length those tests give, while backward steps and
 * boundary checks try them at the few bytes before. The word functions first floor their position
 * to a boundary, then move by whole units for as long as the character class holds.
 */
#include "controls/edit_units.h"
#include "gdi/text_decode.h"

#include <algorithm>
#include <cstdint>

namespace platform::controls::edit {

size_t MultiByteSequenceLength(const SplitText& text, size_t pos)
{
    if (pos >= text.size() || static_cast<uint8_t>(text[pos]) < 0x80)
        return 0;
    // The display's own rule decides, on the at most four bytes a sequence has.
    char scratch[4];
    // Near the end Piece returns fewer than four bytes, and it fills `scratch` only when they
    // straddle the gap.
    return gdi::Utf8SequenceLength(text.Piece(pos, 4, scratch), 0);
}

size_t LineBreakLength(const SplitText& text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == '\r')
        return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    return text[pos] == '\n' ? 1 : 0;
}

size_t UnitLength(const SplitText& text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (size_t lineBreak = LineBreakLength(text, pos))
        return lineBreak;
    size_t sequence = MultiByteSequenceLength(text, pos);
    // Zero means ASCII or a byte that starts no valid sequence; counting it as 1 keeps forward
    // loops moving.
    return sequence ? sequence : 1;
}

size_t NextUnit(const SplitText& text, size_t pos)
{
    if (pos >= text.size())
        return text.size();
    return pos + UnitLength(text, pos);
}

size_t PrevUnit(const SplitText& text, size_t pos)
{
    pos = std::min(pos, text.size());
    if (pos == 0)
        return 0;
    if (pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n')
        return pos - 2;
    // A start counts only if its sequence ends exactly at `pos`. After E2 82 AC, two back is a
    // continuation byte and gives 0, but three back gives 3.
    for (size_t back = 2; back <= 4 && back <= pos; ++back)
        if (MultiByteSequenceLength(text, pos - back) == back)
            return pos - back;
    return pos - 1;
}

bool IsUnitBoundary(const SplitText& text, size_t pos)
{
    // Both ends are boundaries, but a position past the end is not, so the two searches below
    // clamp first.
    if (pos == 0 || pos >= text.size())
        return pos <= text.size();
    if (text[pos - 1] == '\r' && text[pos] == '\n')
        return false;
    // A sequence longer than its distance to `pos` runs across it. Three back is enough, as the
    // longest has four bytes.
    for (size_t back = 1; back <= 3 && back <= pos; ++back)
        if (MultiByteSequenceLength(text, pos - back) > back)
            return false;
    return true;
}

size_t FloorBoundary(const SplitText& text, size_t pos)
{
    pos = std::min(pos, text.size());
    // Stops at 0 at the latest, which is always a boundary.
    while (!IsUnitBoundary(text, pos))
        --pos;
    return pos;
}

size_t CeilBoundary(const SplitText& text, size_t pos)
{
    pos = std::min(pos, text.size());
    while (!IsUnitBoundary(text, pos))
        ++pos;
    return pos;
}

CharClass ClassAt(const SplitText& text, size_t pos)
{
    char c = text[pos];
    if (c == '\r' || c == '\n')
        return CharClass::LineBreak;
    if (c == ' ' || c == '\t')
        return CharClass::Blank;
    // Bytes of 0x80 and above match none of the tests, so every multi-byte character counts as
    // part of a word.
    return CharClass::Word;
}

size_t NextWordStart(const SplitText& text, size_t pos)
{
    pos = FloorBoundary(text, pos);
    if (pos >= text.size())
        return text.size();
    if (ClassAt(text, pos) == CharClass::LineBreak)
        return NextUnit(text, pos);
    while (pos < text.size() && ClassAt(text, pos) == CharClass::Word)
        pos = NextUnit(text, pos);
    // In "ab  cd" from 0 the word ends at 2 and the blanks at 4, the answer. A line break ends
    // either loop.
    while (pos < text.size() && ClassAt(text, pos) == CharClass::Blank)
        pos = NextUnit(text, pos);
    return pos;
}

size_t PrevWordStart(const SplitText& text, size_t pos)
{
    pos = FloorBoundary(text, pos);
    if (pos == 0)
        return 0;
    size_t start = pos;
    while (pos > 0 && ClassAt(text, PrevUnit(text, pos)) == CharClass::Blank)
        pos = PrevUnit(text, pos);
    if (pos == 0)
        return 0;
    size_t before = PrevUnit(text, pos);
    // With "ab", LF, two blanks and "cd", a move from 5 stops at 3, the line's start; the next
    // goes to 2, before the LF.
    if (ClassAt(text, before) == CharClass::LineBreak)
        return pos == start ? before : pos; // stop at the line's start, or step over its break
    while (pos > 0 && ClassAt(text, PrevUnit(text, pos)) == CharClass::Word)
        pos = PrevUnit(text, pos);
    return pos;
}

ByteRange WordAt(const SplitText& text, size_t pos)
{
    pos = FloorBoundary(text, pos);
    // At a line's end the word is the one before the caret.
    if ((pos >= text.size() || ClassAt(text, pos) == CharClass::LineBreak) && pos > 0 &&
        ClassAt(text, PrevUnit(text, pos)) != CharClass::LineBreak)
        pos = PrevUnit(text, pos);
    // An empty line or empty text has no word, so the range is empty.
    if (pos >= text.size() || ClassAt(text, pos) == CharClass::LineBreak)
        return {pos, pos};
    CharClass cls = ClassAt(text, pos);
    size_t start = pos;
    // Matching the class under `pos` selects a run of blanks just as it does a word, and stops at
    // line breaks.
    while (start > 0 && ClassAt(text, PrevUnit(text, start)) == cls)
        start = PrevUnit(text, start);
    size_t end = pos;
    while (end < text.size() && ClassAt(text, end) == cls)
        end = NextUnit(text, end);
    return {start, end};
}

size_t FittingPrefix(std::string_view bytes, size_t limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    // The boundary is judged on all of `bytes`, not the cut part: "a" plus a three-byte character
    // with limit 2 gives 1.
    return FloorBoundary(bytes, limit);
}

} // namespace platform::controls::edit
