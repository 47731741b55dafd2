#pragma once
// Texts are bytes: valid UTF-8 sequences are decoded as such, and every byte
// that is not part of one is a Windows-1252 character, so old notes written
// in that code page still show their accented letters.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

struct TextChar {
    char32_t code = 0;
    int offset = 0; // first byte in the text
    int length = 1; // bytes
};

std::vector<TextChar> DecodeText(const char* text, int length);
char32_t Windows1252ToUnicode(uint8_t byte);

} // namespace platform::gdi
