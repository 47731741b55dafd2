/*
 * Converts between text and numbers. Val reads through a Reader that drops blanks, tabs and line
 * feeds wherever they stand, then takes either an & number, handled by Radix, or a decimal one,
 * which it gathers into a plain string for strtod. Reading stops at the first character that does
 * not fit, and text without a number gives 0. In the other direction NumberText and Str share one
 * formatter and differ only in the leading blank.
 */
#include "engine/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The characters of the text that Val looks at: all but the skipped ones.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) { Skip(); }
    bool AtEnd() const { return m_at >= m_text.size(); }
    // The '\0' at the end is neither digit, sign nor letter, so the reading loops stop there
    // without a test of their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    char Take()
    {
        char c = Peek();
        ++m_at;
        Skip();
        return c;
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && Skipped(m_text[m_at]))
            ++m_at;
    }
    std::string_view m_text;
    size_t m_at = 0;
};

double Radix(Reader& reader, int base)
{
    // &H and &O numbers are 16-bit, or 32-bit with more digits, and signed
    // as such (&HFFFF is -1).
    uint64_t value = 0;
    int digits = 0;
    for (;;) {
        char c = char(std::toupper(static_cast<unsigned char>(reader.Peek())));
        // 99 is above either base, so any other character ends the number, as does an 8 in octal.
        int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (digit >= base)
            break;
        reader.Take();
        value = value * uint64_t(base) + uint64_t(digit);
        ++digits;
        // Tested after each digit, so value is at most 32 bits before the next multiplication and
        // cannot overflow its 64.
        if (value > 0xFFFFFFFFu)
            return 0; // beyond 32 bits: an overflow, which Val answers as no number
    }
    if (digits == 0)
        return 0;
    // The value picks the width: &H8000 is -32768, &H10000 is 65536 and &HFFFFFFFF is -1.
    if (value <= 0xFFFF)
        return double(int16_t(uint16_t(value)));
    return double(int32_t(uint32_t(value)));
}

std::string Formatted(double number)
{
    if (number == 0 || !std::isfinite(number))
        return "0";
    char buffer[40];
    // At most 15 significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". From 1E+15 up the
    // exponent form is used.
    std::snprintf(buffer, sizeof buffer, "%.15G", number);
    return buffer;
}

} // namespace

double Val(std::string_view text)
{
    Reader reader(text);
    if (reader.Peek() == '&') {
        reader.Take();
        char kind = char(std::toupper(static_cast<unsigned char>(reader.Peek())));
        if (kind == 'H') {
            reader.Take();
            return Radix(reader, 16);
        }
        if (kind == 'O') {
            reader.Take();
            return Radix(reader, 8);
        }
        // A bare & without H or O is read as octal: &17 is 15.
        return Radix(reader, 8);
    }
    std::string number;
    if (reader.Peek() == '-' || reader.Peek() == '+')
        number += reader.Take();
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(reader.Peek()))) {
        number += reader.Take();
        digits = true;
    }
    if (reader.Peek() == '.') {
        number += reader.Take();
        while (std::isdigit(static_cast<unsigned char>(reader.Peek()))) {
            number += reader.Take();
            digits = true;
        }
    }
    // A lone sign or point is not a number; "5." and ".5" both are.
    if (!digits)
        return 0;
    char e = char(std::toupper(static_cast<unsigned char>(reader.Peek())));
    if (e == 'E' || e == 'D') {
        std::string exponent = "E";
        reader.Take();
        if (reader.Peek() == '-' || reader.Peek() == '+')
            exponent += reader.Take();
        bool expDigits = false;
        while (std::isdigit(static_cast<unsigned char>(reader.Peek()))) {
            exponent += reader.Take();
            expDigits = true;
        }
        // An exponent letter without digits is dropped, so "5E" is 5. D is rewritten as E, which
        // strtod understands: "1D2" is 100.
        if (expDigits)
            number += exponent;
    }
    double value = std::strtod(number.c_str(), nullptr);
    // A number too large for a double, such as "1E999", gives 0.
    return std::isfinite(value) ? value : 0;
}

std::string NumberText(double number) { return Formatted(number); }

std::string Str(double number)
{
    std::string text = Formatted(number);
    // The blank stands where a minus sign would: 5 gives " 5", -5 gives "-5".
    return text[0] == '-' ? text : " " + text;
}

} // namespace engine
