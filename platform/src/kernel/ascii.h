#pragma once
// Byte-wise text helpers shared by the kernel's string functions, the profile
// files and the module table. Case folding is ASCII only: bytes from 0x80 up
// are compared as they are, so texts in any 8-bit encoding stay distinct.

#include <cstddef>
#include <string_view>

namespace platform::kernel {

constexpr unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Blanks and tabs removed from both ends.
inline std::string_view TrimBlanks(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace platform::kernel
