#pragma once
// The lookups of a ProfileText answered from an index built in one pass, so
// that a key of a big file is found in constant time. The answers are those
// of ProfileText itself: names match without regard to ASCII case, the first
// of a repeated section or key counts, and a key belongs to the section whose
// header is above it (the keys of a repeated section's later copies are
// never read). The views point into the text the index was built from.

#include "kernel/profile_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::kernel {

class ProfileIndex {
public:
    explicit ProfileIndex(const ProfileText& profile);

    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    const std::vector<std::string_view>& SectionNames() const { return m_sectionNames; }
    const std::vector<std::string_view>* KeyNames(std::string_view section) const;

private:
    struct Section {
        std::unordered_map<std::string, std::string_view> values; // by lower-case key
        std::vector<std::string_view> keyNames;                   // first spelling, file order
    };
    const Section* FindSection(std::string_view section) const;

    std::unordered_map<std::string, Section> m_sections; // by lower-case name
    std::vector<std::string_view> m_sectionNames;
};

} // namespace platform::kernel
