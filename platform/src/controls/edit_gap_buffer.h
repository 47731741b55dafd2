#pragma once
// The bytes of an editing box in a gap buffer: one allocation holding the
// text with a stretch of unused room (the gap) at the place of the last
// change. A change moves the gap to where it happens, which costs only the
// bytes between the old place and the new one, and then writes into it, so
// characters typed one after another cost the same whatever the length of
// the text. A gap that runs out is made a quarter of the text's length again,
// so a long insertion costs its own length, amortized.

#include "controls/edit_split_text.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform::controls::edit {

class GapBuffer {
public:
    size_t Length() const { return m_capacity - GapLength(); }
    SplitText Text() const
    {
        return SplitText(std::string_view(m_bytes.get(), m_gapStart),
                         std::string_view(m_bytes.get() + m_gapEnd, m_capacity - m_gapEnd));
    }
    // Where the gap stands: the position of the last change (tests look).
    size_t GapPosition() const { return m_gapStart; }

    // Replaces `count` bytes at `start` by `bytes`; both are clamped to the
    // text. Leaves the gap after the new bytes. `bytes` may be a view of the
    // buffer's own text.
    void Replace(size_t start, size_t count, std::string_view bytes);
    // The whole text, with room to spare after it.
    void Assign(std::string_view bytes);

private:
    size_t GapLength() const { return m_gapEnd - m_gapStart; }
    bool Holds(std::string_view bytes) const;
    void MoveGap(size_t to);
    // Makes the gap hold at least `room` bytes.
    void Reserve(size_t room);

    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity = 0;
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
};

} // namespace platform::controls::edit
