#pragma once
// A property value as the program sees it: a number, a real or a text. Values
// convert where the program's language would (a number to its decimal text,
// a numeric text to a number); what cannot convert is a "Type mismatch"
// run-time error. True is -1, as the program's language counts it.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Value {
public:
    enum class Kind { Number, Real, Text };

    Value() = default;
    Value(int number) : m_number(number) {}
    Value(long number) : m_number(number) {}
    Value(long long number) : m_number(number) {}
    Value(unsigned number) : m_number(number) {}
    Value(unsigned long number) : m_number(int64_t(number)) {}
    Value(unsigned long long number) : m_number(int64_t(number)) {}
    Value(bool truth) : m_number(truth ? -1 : 0) {}
    Value(double real) : m_kind(Kind::Real), m_real(real) {}
    Value(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    Value(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    Value(std::string_view text) : m_kind(Kind::Text), m_text(text) {}

    Kind GetKind() const { return m_kind; }
    // Throws RuntimeError 13 when a text is not a number.
    int64_t AsInteger() const;
    double AsReal() const;
    bool AsBool() const { return AsInteger() != 0; }
    std::string AsString() const;

    bool operator==(const Value& other) const;

private:
    Kind m_kind = Kind::Number;
    int64_t m_number = 0;
    double m_real = 0;
    std::string m_text;
};

} // namespace engine
