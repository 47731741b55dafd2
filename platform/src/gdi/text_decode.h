#pragma once
// Texts are bytes: valid UTF-8 sequences are decoded as such, and every byte
// that is not part of one is a Windows-1252 character, so old notes written
// in that code page still show their accented letters.
//
// What counts as a valid sequence is decided by Utf8SequenceLength alone: the
// display decodes with it and the Edit box steps its caret with it, so a
// character is never shown as one thing and edited as another.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gdi {

// The length of the valid UTF-8 sequence of two or more bytes at `pos` (0 when
// none starts there, and at or past the end): no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short by the end. When
// `code` is given it receives the code point of a valid sequence.
size_t Utf8SequenceLength(std::string_view text, size_t pos, char32_t* code = nullptr);

struct TextChar {
    char32_t code = 0;
    int offset = 0; // first byte in the text
    int length = 1; // bytes
};

std::vector<TextChar> DecodeText(const char* text, int length);
char32_t Windows1252ToUnicode(uint8_t byte);

} // namespace platform::gdi
