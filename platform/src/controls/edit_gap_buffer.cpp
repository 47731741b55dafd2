#include "controls/edit_gap_buffer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace platform::controls::edit {

namespace {

// The least room a fresh buffer keeps after its text.
constexpr size_t MinimumGap = 256;

} // namespace

void GapBuffer::MoveGap(size_t to)
{
    char* bytes = m_bytes.get();
    if (to < m_gapStart) {
        // The bytes between `to` and the gap go to its far side.
        size_t count = m_gapStart - to;
        std::memmove(bytes + m_gapEnd - count, bytes + to, count);
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (to > m_gapStart) {
        size_t count = to - m_gapStart;
        std::memmove(bytes + m_gapStart, bytes + m_gapEnd, count);
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void GapBuffer::Reserve(size_t room)
{
    if (GapLength() >= room)
        return;
    const size_t length = Length();
    // Room for a quarter more than the text: each byte is copied a bounded
    // number of times however the text grows.
    const size_t capacity = length + room + std::max(MinimumGap, length / 4);
    auto bytes = std::make_unique<char[]>(capacity);
    const size_t after = m_capacity - m_gapEnd;
    if (m_bytes) {
        std::memcpy(bytes.get(), m_bytes.get(), m_gapStart);
        std::memcpy(bytes.get() + capacity - after, m_bytes.get() + m_gapEnd, after);
    }
    m_bytes = std::move(bytes);
    m_gapEnd = capacity - after;
    m_capacity = capacity;
}

bool GapBuffer::Holds(std::string_view bytes) const
{
    const char* begin = m_bytes.get();
    return begin && !bytes.empty() && std::less_equal<>()(begin, bytes.data()) &&
           std::less<>()(bytes.data(), begin + m_capacity);
}

void GapBuffer::Replace(size_t start, size_t count, std::string_view bytes)
{
    if (Holds(bytes)) {
        // Moving the gap would move the bytes under the view: take them first.
        std::string own(bytes);
        Replace(start, count, own);
        return;
    }
    start = std::min(start, Length());
    count = std::min(count, Length() - start);
    MoveGap(start);
    m_gapEnd += count; // the removed bytes join the gap
    Reserve(bytes.size());
    if (!bytes.empty())
        std::memcpy(m_bytes.get() + m_gapStart, bytes.data(), bytes.size());
    m_gapStart += bytes.size();
}

void GapBuffer::Assign(std::string_view bytes)
{
    // A buffer far larger than the new text gives its room back.
    const size_t wanted = bytes.size() + std::max(MinimumGap, bytes.size() / 8);
    if (!m_bytes || m_capacity < bytes.size() + MinimumGap || m_capacity > 4 * wanted) {
        auto fresh = std::make_unique<char[]>(wanted);
        if (!bytes.empty())
            std::memcpy(fresh.get(), bytes.data(), bytes.size());
        m_bytes = std::move(fresh);
        m_capacity = wanted;
    } else if (!bytes.empty()) {
        std::memmove(m_bytes.get(), bytes.data(), bytes.size()); // the bytes may be the buffer's own
    }
    m_gapStart = bytes.size();
    m_gapEnd = m_capacity;
}

} // namespace platform::controls::edit
