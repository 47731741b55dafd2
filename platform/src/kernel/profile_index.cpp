/*
 * Builds two levels of hash tables in one walk over a ProfileText and answers lookups from them.
 * Stored and asked names pass through the same lower-casing, so both sides meet on equal keys.
 * Returned views must not outlive or survive a change of the indexed text.
 */
#include "kernel/profile_index.h"

#include "kernel/ascii.h"

namespace platform::kernel {
namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

ProfileIndex::ProfileIndex(const ProfileText& profile)
{
    Section* current = nullptr;
    profile.ForEachEntry([&](const ProfileText::Entry& entry) {
        if (entry.section) {
            auto [it, added] = m_sections.try_emplace(Lower(entry.name));
            if (added)
                m_sectionNames.push_back(entry.name);
            // A later copy of a section is not read: its keys belong to no one.
            current = added ? &it->second : nullptr;
            return;
        }
        // With `a=1` and then `A=2`, try_emplace leaves the stored `1` alone and keyNames gets
        // only `a`. Key lines above the first header find no current section and are dropped.
        if (current && current->values.try_emplace(Lower(entry.name), entry.value).second)
            current->keyNames.push_back(entry.name);
    });
}

const ProfileIndex::Section* ProfileIndex::FindSection(std::string_view section) const
{
    // Stored names were trimmed as the lines were read.
    auto it = m_sections.find(Lower(TrimBlanks(section)));
    return it == m_sections.end() ? nullptr : &it->second;
}

std::optional<std::string_view> ProfileIndex::FindValue(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    auto it = found->values.find(Lower(TrimBlanks(key)));
    if (it == found->values.end())
        return std::nullopt;
    return it->second;
}

const std::vector<std::string_view>* ProfileIndex::KeyNames(std::string_view section) const
{
    const Section* found = FindSection(section);
    return found ? &found->keyNames : nullptr;
}

} // namespace platform::kernel
