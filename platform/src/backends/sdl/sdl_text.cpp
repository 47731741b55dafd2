/*
 * Converts text by way of the shared decoder, which yields characters with a code, an offset and a
 * length. One direction re-encodes each code as UTF-8; the other uses the code only to filter and
 * copies the original bytes.
 */
#include "backends/sdl/sdl_text.h"

#include "gdi/text_decode.h"

#include <cstdint>

namespace platform::sdl {

namespace {

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        // For example, U+00E9 becomes C3 A9: the top bits go in the lead byte, the low six in the
        // next.
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

} // namespace

std::string Utf8FromPlatformText(std::string_view bytes)
{
    std::string out;
    // Only a starting size: a single byte above 0x7F can grow to two or more.
    out.reserve(bytes.size());
    for (const gdi::TextChar& ch : gdi::DecodeText(bytes.data(), int(bytes.size())))
        AppendUtf8(out, ch.code);
    return out;
}

std::vector<std::string> TypedCharacters(std::string_view utf8)
{
    std::vector<std::string> out;
    for (const gdi::TextChar& ch : gdi::DecodeText(utf8.data(), int(utf8.size()))) {
        const auto lead = uint8_t(utf8[size_t(ch.offset)]);
        // A character of one byte at or above 0x80 cannot be UTF-8, so it came from the decoder's
        // fallback.
        bool validUtf8 = lead < 0x80 || ch.length > 1;
        if (!validUtf8 || IsControl(ch.code))
            continue;
        out.emplace_back(utf8.substr(size_t(ch.offset), size_t(ch.length)));
    }
    return out;
}

} // namespace platform::sdl
