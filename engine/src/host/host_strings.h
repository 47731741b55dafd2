#pragma once
// Host strings: texts reached by 32-bit handles. A handle is never reused
// while the table lives (a counter, not a slot), so a stale or twice
// destroyed handle finds nothing and does nothing. Each string belongs to
// whoever got it; the table only frees what is destroyed, and everything at
// the engine's end.

#include "host/types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class HostStrings {
public:
    // 0 when the text cannot be held (out of memory).
    HSZ Create(std::string_view text);
    void Destroy(HSZ handle);
    // "" for 0 and for handles that name nothing.
    const char* Text(HSZ handle) const;
    char* Lock(HSZ handle);
    void Unlock(HSZ handle);
    bool Exists(HSZ handle) const { return m_strings.count(handle) != 0; }
    int LockCount(HSZ handle) const;
    size_t Count() const { return m_strings.size(); }
    void Clear() { m_strings.clear(); }

private:
    struct Entry {
        std::string text;
        int locks = 0;
    };
    std::unordered_map<HSZ, Entry> m_strings;
    HSZ m_last = 0;
};

} // namespace engine
