#pragma once
// A run-time error of the program: a number and its text. A control's error
// answer, a bad property name, a failed SetFocus ... become one of these,
// thrown at the program. It never crosses a library's or a window
// procedure's frames: the engine catches it at each of those boundaries.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, std::string text);
    // With the standard text of the number.
    explicit RuntimeError(int32_t number);

    int32_t Number() const { return m_number; }
    const std::string& Text() const { return m_text; }

private:
    int32_t m_number;
    std::string m_text;
};

// The host's standard text of an error number ("Invalid property value" for
// 380); numbers it does not know give "Application-defined or object-defined error".
const char* StandardErrorText(int32_t number);

} // namespace engine
