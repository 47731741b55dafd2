#pragma once
// Read access to an editing box's bytes, which lie in two runs: those before
// the gap of the document's buffer and those after it (either may be empty).
// Positions count across both runs as if they were one string, so the units,
// the layout and the painter never see where the gap is.
//
// A SplitText is a view, like std::string_view: it owns nothing and is good
// until the bytes it looks at change. Any string converts to one, whole.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::controls::edit {

class SplitText {
public:
    SplitText() = default;
    SplitText(std::string_view whole) : m_front(whole) {}
    SplitText(const std::string& whole) : m_front(whole) {}
    SplitText(const char* whole) : m_front(whole) {}
    SplitText(std::string_view front, std::string_view back) : m_front(front), m_back(back) {}

    size_t size() const { return m_front.size() + m_back.size(); }
    bool empty() const { return size() == 0; }
    char operator[](size_t pos) const
    {
        return pos < m_front.size() ? m_front[pos] : m_back[pos - m_front.size()];
    }
    std::string_view Front() const { return m_front; }
    std::string_view Back() const { return m_back; }

    // Copies bytes start..start+count (clamped to the text) to `out`; answers
    // how many it copied.
    size_t CopyTo(size_t start, size_t count, char* out) const;
    std::string Copy(size_t start, size_t count) const;
    // Bytes start..start+count (clamped) as one view: straight into the text
    // when they lie on one side of the gap, else gathered in `scratch`, which
    // must hold `count` bytes.
    std::string_view Piece(size_t start, size_t count, char* scratch) const;
    // The same, gathering into a string that grows as needed.
    std::string_view Piece(size_t start, size_t count, std::string& scratch) const;

    bool Equals(std::string_view other) const
    {
        return other.size() == size() && other.substr(0, m_front.size()) == m_front &&
               other.substr(m_front.size()) == m_back;
    }

private:
    std::string_view m_front;
    std::string_view m_back;
};

inline size_t SplitText::CopyTo(size_t start, size_t count, char* out) const
{
    start = std::min(start, size());
    count = std::min(count, size() - start);
    size_t copied = 0;
    if (start < m_front.size()) {
        size_t fromFront = std::min(count, m_front.size() - start);
        std::copy_n(m_front.data() + start, fromFront, out);
        copied = fromFront;
    }
    if (copied < count) {
        size_t backStart = start + copied - m_front.size();
        std::copy_n(m_back.data() + backStart, count - copied, out + copied);
    }
    return count;
}

inline std::string SplitText::Copy(size_t start, size_t count) const
{
    start = std::min(start, size());
    std::string out(std::min(count, size() - start), '\0');
    CopyTo(start, out.size(), out.data());
    return out;
}

inline std::string_view SplitText::Piece(size_t start, size_t count, char* scratch) const
{
    start = std::min(start, size());
    count = std::min(count, size() - start);
    if (start + count <= m_front.size())
        return m_front.substr(start, count);
    if (start >= m_front.size())
        return m_back.substr(start - m_front.size(), count);
    CopyTo(start, count, scratch);
    return std::string_view(scratch, count);
}

inline std::string_view SplitText::Piece(size_t start, size_t count, std::string& scratch) const
{
    start = std::min(start, size());
    count = std::min(count, size() - start);
    // Only a piece across the gap is copied, and only then does scratch need room.
    if (start < m_front.size() && start + count > m_front.size())
        scratch.resize(count);
    return Piece(start, count, scratch.data());
}

} // namespace platform::controls::edit
