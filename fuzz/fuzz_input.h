#pragma once
// The input of a fuzz target read as a small program: bytes, numbers and
// texts taken from the front, each answering something (0, an empty text)
// once the input is used up, so every input is a whole program. The values
// lean to the hostile ones: negative and huge indexes, counts far past any
// list, texts past 64 KiB.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_at >= m_size; }
    size_t Left() const { return m_size - m_at; }

    uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    uint32_t DoubleWord() { return uint32_t(Word()) | uint32_t(Word()) << 16; }

    // Up to `count` bytes, fewer at the end of the input.
    std::string_view Bytes(size_t count)
    {
        const size_t n = count < Left() ? count : Left();
        std::string_view bytes(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return bytes;
    }

    // A number as hostile callers pass them: mostly small (a real index or
    // one just past the end), else negative, 16-bit, 32-bit or an extreme.
    int64_t Number()
    {
        const uint8_t kind = Byte();
        switch (kind % 8) {
        case 0: return int8_t(Byte());
        case 1: return int16_t(Word());
        case 2: return int32_t(DoubleWord());
        case 3: {
            static constexpr int64_t extremes[] = {-1, 0x7FFF, -0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF,
                                                   -0x7FFFFFFF - 1, 0xFFFFFFFFll, INT64_MAX, INT64_MIN};
            return extremes[Byte() % (sizeof extremes / sizeof extremes[0])];
        }
        default: return kind / 8 % 32; // 0..31
        }
    }

    // A text: a length byte and that many bytes; the length 255 makes a long
    // text of one repeated byte, past the 16-bit sizes (64 KiB and more).
    std::string Text()
    {
        const uint8_t length = Byte();
        if (length != 255)
            return std::string(Bytes(length));
        const char fill = char(Byte());
        return std::string(size_t(0x10000) + Byte() * 97, fill ? fill : 'x');
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace fuzzing
