/*
 * Settles on one integer scale by trying text settings first, then a font resolution, then 1. A
 * setting that does not parse is passed over silently, so a bad value falls through to the next
 * source. The resource parser yields the optional resolution that the choice takes as its last
 * argument; nothing is kept between calls.
 */
#include "backends/sdl/sdl_scale.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::sdl {

namespace {

// A whole number from 1 to MaxScale, nothing else (no sign, no fraction, no
// trailing text).
std::optional<int> ScaleSetting(const char* text)
{
    if (!text || !*text)
        return std::nullopt;
    int value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        value = value * 10 + (*p - '0');
        // Checked after each digit, so the value is at most 8 before it is multiplied and a long
        // run of digits cannot overflow.
        if (value > MaxScale)
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

int ChooseScale(const char* stickpadScale, const char* gdkScale, std::optional<int> xftDpi)
{
    if (auto own = ScaleSetting(stickpadScale))
        return *own;
    if (auto gdk = ScaleSetting(gdkScale))
        return *gdk;
    if (xftDpi && *xftDpi > 0) {
        // Adding half of 96 rounds to nearest: 143 gives 1, 144 gives 2, and 47 gives 0, which is
        // raised to 1.
        int scale = (*xftDpi + 48) / 96;
        if (scale < 1)
            return 1;
        return scale > MaxScale ? MaxScale : scale;
    }
    return 1;
}

std::optional<int> XftDpiFromResources(const char* resources)
{
    if (!resources)
        return std::nullopt;
    std::string_view rest(resources);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
            continue;
        std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        double dpi = std::strtod(value.c_str(), &stop);
        // Rejects an empty value, trailing text such as "96dpi", and NaN, which fails both
        // comparisons. The first Xft.dpi line decides, even when unusable.
        if (stop == value.c_str() || *stop != '\0' || !(dpi > 0 && dpi < 100000))
            return std::nullopt;
        return int(dpi + 0.5);
    }
    return std::nullopt;
}

} // namespace platform::sdl
