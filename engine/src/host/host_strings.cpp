/*
 * Keeps a table from handles to texts with a lock count for each entry: Create picks an unused
 * handle, Text and Lock give pointers into the stored string, and Unlock lowers the count but not
 * below zero.
 */
#include "host_strings.h"

#include <new>

namespace engine {

namespace {
char g_empty[1] = {0};
}

HSZ HostStrings::Create(std::string_view text)
{
    try {
        // Zero is skipped because it means failure, and so are handles still in the table.
        do
            ++m_last;
        while (m_last == 0 || m_strings.count(m_last));
        m_strings.emplace(m_last, Entry{std::string(text), 0});
        return m_last;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void HostStrings::Destroy(HSZ handle) { m_strings.erase(handle); }

const char* HostStrings::Text(HSZ handle) const
{
    auto found = m_strings.find(handle);
    return found == m_strings.end() ? g_empty : found->second.text.c_str();
}

char* HostStrings::Lock(HSZ handle)
{
    auto found = m_strings.find(handle);
    if (found == m_strings.end())
        return nullptr;
    ++found->second.locks;
    return found->second.text.data();
}

void HostStrings::Unlock(HSZ handle)
{
    auto found = m_strings.find(handle);
    if (found != m_strings.end() && found->second.locks > 0)
        --found->second.locks;
}

int HostStrings::LockCount(HSZ handle) const
{
    auto found = m_strings.find(handle);
    return found == m_strings.end() ? 0 : found->second.locks;
}

} // namespace engine
