/*
 * Converts a value held as an integer, a real or a text to the type a caller asks for, and
 * compares two values. Texts are parsed on each request, with blanks and tabs at the ends ignored.
 * What cannot be converted throws a RuntimeError rather than giving a default.
 */
#include "engine/value.h"

#include "engine/runtime_error.h"
#include "host/errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

double ParseReal(const std::string& text)
{
    std::string_view body = Trimmed(text);
    std::string copy(body);
    char* end = nullptr;
    double real = copy.empty() ? 0 : std::strtod(copy.c_str(), &end);
    // The whole trimmed text must be used up: "12x" fails, as do "inf" and "1e999", which strtod
    // turns into infinity.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(real))
        throw RuntimeError(HOST_ERR_TYPE_MISMATCH);
    return real;
}

} // namespace

int64_t Value::AsInteger() const
{
    switch (m_kind) {
    case Kind::Number: return m_number;
    case Kind::Real:
        // The limit lies just under 2^63, about 9.223e18, so llround's result fits in 64 bits.
        if (!std::isfinite(m_real) || std::fabs(m_real) > 9.2e18)
            throw RuntimeError(HOST_ERR_OVERFLOW);
        return int64_t(std::llround(m_real));
    case Kind::Text: {
        std::string_view body = Trimmed(m_text);
        int64_t number = 0;
        // Whole numbers are parsed directly, as a double would lose digits past 2^53.
        auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), number);
        if (error == std::errc() && end == body.data() + body.size() && !body.empty())
            return number;
        // Other texts go through the real case: "2.5" stops at the point above, parses as 2.5 and
        // rounds away from zero to 3.
        return Value(ParseReal(m_text)).AsInteger();
    }
    }
    return 0;
}

double Value::AsReal() const
{
    switch (m_kind) {
    case Kind::Number: return double(m_number);
    case Kind::Real: return m_real;
    case Kind::Text: return ParseReal(m_text);
    }
    return 0;
}

std::string Value::AsString() const
{
    switch (m_kind) {
    case Kind::Number: return std::to_string(m_number);
    case Kind::Real: {
        char buffer[32];
        // Seven significant digits: 12345678.0 becomes "1.234568e+07".
        std::snprintf(buffer, sizeof buffer, "%.7g", m_real);
        return buffer;
    }
    case Kind::Text: return m_text;
    }
    return {};
}

bool Value::operator==(const Value& other) const
{
    // No conversion across kinds: the integer 1 and the real 1.0 are unequal.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Number: return m_number == other.m_number;
    case Kind::Real: return m_real == other.m_real;
    case Kind::Text: return m_text == other.m_text;
    }
    return false;
}

} // namespace engine
