#include "gdi/text_decode.h"

namespace platform::gdi {

namespace {

bool Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

} // namespace

size_t Utf8SequenceLength(std::string_view text, size_t pos, char32_t* code)
{
    if (pos >= text.size())
        return 0;
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[pos + i]); };
    const uint8_t lead = byteAt(0);
    size_t length = 0;
    char32_t value = 0;
    // The second byte's range narrows after some leads: that rules out the
    // overlong forms (E0, F0), the surrogates (ED) and code points above
    // U+10FFFF (F4). C0, C1 and F5 to FF never lead.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - pos < length)
        return 0;
    if (byteAt(1) < low || byteAt(1) > high)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!Continuation(byteAt(i)))
            return 0;
        value = (value << 6) | (byteAt(i) & 0x3F);
    }
    if (code)
        *code = value;
    return length;
}

char32_t Windows1252ToUnicode(uint8_t byte)
{
    // 0x80 to 0x9F; the five bytes the code page leaves undefined keep their
    // own values.
    static constexpr char32_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (byte >= 0x80 && byte <= 0x9F)
        return High[byte - 0x80];
    return byte;
}

std::vector<TextChar> DecodeText(const char* text, int length)
{
    std::vector<TextChar> out;
    if (!text || length <= 0)
        return out;
    out.reserve(std::size_t(length));
    const std::string_view bytes(text, size_t(length));
    int i = 0;
    while (i < length) {
        const auto byte = static_cast<uint8_t>(bytes[size_t(i)]);
        char32_t code = 0;
        const int n = byte < 0x80 ? 0 : int(Utf8SequenceLength(bytes, size_t(i), &code));
        if (n == 0) {
            out.push_back(TextChar{Windows1252ToUnicode(byte), i, 1});
            ++i;
        } else {
            out.push_back(TextChar{code, i, n});
            i += n;
        }
    }
    return out;
}

} // namespace platform::gdi
