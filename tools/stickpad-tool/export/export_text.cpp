// The decoding keeps to the rules of the program's display: no overlong
// forms, no surrogates, nothing above U+10FFFF, no sequence cut short.

#include "export/export_text.h"

#include <cstdint>

namespace stickpad::tool {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the valid UTF-8 sequence of two or more bytes at `pos`, 0
// when none starts there; `code` gets its code point.
size_t SequenceLength(std::string_view text, size_t pos, char32_t& code)
{
    // Reads a byte as unsigned; a plain char may be signed, and the range tests below would then
    // go wrong for bytes above 0x7F.
    const auto at = [&](size_t i) { return uint8_t(text[pos + i]); };
    const uint8_t lead = at(0);
    size_t length = 0;
    // The second byte usually lies in 0x80 to 0xBF, but a few leads narrow that range; low and
    // high hold it for the test below.
    uint8_t low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out: they could only spell code points below 0x80, which a single
    // byte already covers.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        // After 0xE0 a second byte under 0xA0 would be overlong (below U+0800); after 0xED one
        // above 0x9F would give a surrogate.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        // Under 0x90 after 0xF0 is overlong (below U+10000); above 0x8F after 0xF4 passes
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // The size is tested first, so that at(1) is never read past the end of the text.
    if (text.size() - pos < length || at(1) < low || at(1) > high)
        return 0;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. A bad byte leaves
    // `code` half built, so callers must not use it when 0 is returned.
    for (size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i) & 0x3F);
    }
    return length;
}

char32_t Windows1252(uint8_t byte)
{
    // 0x80 to 0x9F; 0 where the code page defines no character.
    static constexpr char32_t High[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    return byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : byte;
}

bool IsControl(char32_t code)
{
    return code == 0 || (code < 0x20 && code != '\t' && code != '\r' && code != '\n') ||
           (code >= 0x7F && code <= 0x9F);
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAsciiPunctuation(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

} // namespace

std::string DecodeItemText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t byte = uint8_t(bytes[i]);
        char32_t code = byte;
        size_t length = byte < 0x80 ? 0 : SequenceLength(bytes, i, code);
        if (length == 0) {
            // Replaces whatever a failed SequenceLength left in `code` and consumes one byte only,
            // so the next byte is tried as a lead itself: E2 82 41 becomes U+00E2, U+201A and "A".
            // ASCII also comes this way and stays as it is.
            code = Windows1252(byte);
            length = 1;
        }
        // The test is on the character, not the byte: the valid pair C2 85 is the control U+0085
        // and is replaced, while a lone 85 has become U+2026 and is kept.
        if (code == 0 || IsControl(code))
            out += Replacement;
        else if (length > 1)
            out.append(bytes.substr(i, length)); // valid as it stands
        else
            AppendUtf8(out, code);
        i += length;
    }
    return out;
}

// The lines are views into `text`, whose storage must outlive them. A line end at the very end
// gives a last empty line: "a" and CR LF make "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

std::string MarkdownLine(std::string_view line)
{
    if (line.empty())
        return "&#32;";
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first]))
        ++first;
    size_t last = line.size();
    while (last > first && IsBlank(line[last - 1]))
        --last;
    std::string out;
    out.reserve(line.size() + line.size() / 4);
    auto blank = [&](char c) { out += c == ' ' ? "&#32;" : "&#9;"; };
    for (size_t i = 0; i < first; ++i)
        blank(line[i]);
    for (size_t i = first; i < last; ++i) {
        // Going byte by byte cannot split a character: the bytes of a longer UTF-8 sequence are
        // all outside the ASCII ranges tested.
        if (IsAsciiPunctuation(line[i]))
            out += '\\';
        out += line[i];
    }
    for (size_t i = last; i < line.size() && last > first; ++i)
        blank(line[i]);
    return out;
}

std::string HtmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Each input character is looked at once, so the ampersand of a reference just added is
        // not escaped again.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace stickpad::tool
