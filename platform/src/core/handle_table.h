#pragma once
// A table of objects reached by 16-bit handles. Handle 0 is never given out,
// and a freed slot is reused only after the others have been tried, so a stale
// handle is unlikely to name a new object at once. The last two values
// (0xFFFE and 0xFFFF) are never given out either: they are HWND_NOTOPMOST and
// HWND_TOPMOST.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <typename T>
class HandleTable {
public:
    static constexpr uint16_t MaxHandle = 0xFFFD;

    // Answers 0 when the table is full.
    uint16_t Add(std::unique_ptr<T> object)
    {
        if (m_slots.size() < 1)
            m_slots.resize(1);
        for (size_t tries = 0; tries < MaxHandle; ++tries) {
            m_next = m_next >= MaxHandle ? 1 : uint16_t(m_next + 1);
            if (m_next >= m_slots.size())
                m_slots.resize(size_t(m_next) + 1);
            if (!m_slots[m_next]) {
                m_slots[m_next] = std::move(object);
                ++m_count;
                return m_next;
            }
        }
        return 0;
    }
    // Inline in every caller: a bounds check and one load. Slot 0 is never
    // filled, so handle 0 needs no test of its own.
    T* Get(uint16_t handle) const { return handle < m_slots.size() ? m_slots[handle].get() : nullptr; }
    std::unique_ptr<T> Remove(uint16_t handle)
    {
        if (handle == 0 || handle >= m_slots.size() || !m_slots[handle])
            return nullptr;
        --m_count;
        return std::move(m_slots[handle]);
    }
    size_t Count() const { return m_count; }
    template <typename F>
    void ForEach(F&& f) const
    {
        for (size_t i = 1; i < m_slots.size(); ++i)
            if (m_slots[i])
                f(uint16_t(i), *m_slots[i]);
    }

private:
    std::vector<std::unique_ptr<T>> m_slots;
    uint16_t m_next = 0;
    size_t m_count = 0;
};

} // namespace platform
