// The kernel's string functions. A NULL text counts as the empty text, as the
// original treats it, so a caller that passes one gets an answer instead of a
// crash. Comparisons are byte-wise (unsigned bytes); lstrcmpi folds ASCII
// letters only.

#include "kernel/ascii.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

template <typename Fold>
int CompareBytes(const char* a, const char* b, Fold fold)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++x, ++y) {
        unsigned char cx = fold(*x);
        unsigned char cy = fold(*y);
        if (cx != cy)
            return cx < cy ? -1 : 1;
        if (cx == 0)
            return 0;
    }
}

} // namespace

int lstrlen(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

char* lstrcpy(char* dest, const char* source)
{
    if (!dest)
        return nullptr;
    const char* from = source ? source : "";
    std::memmove(dest, from, std::strlen(from) + 1);
    return dest;
}

char* lstrcat(char* dest, const char* source)
{
    if (!dest)
        return nullptr;
    const char* from = source ? source : "";
    std::memmove(dest + std::strlen(dest), from, std::strlen(from) + 1);
    return dest;
}

int lstrcmp(const char* a, const char* b)
{
    return CompareBytes(a, b, [](unsigned char c) { return c; });
}

int lstrcmpi(const char* a, const char* b)
{
    return CompareBytes(a, b, platform::kernel::AsciiLower);
}
