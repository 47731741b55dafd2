/*
 * Holds either a value or an error text. A function returns its value directly, through the
 * implicit constructor, or calls Fail; the caller tests the result before using `*` or `->`, which
 * need a value, and reads Error otherwise.
 */
#pragma once
// An answer or the words that say why there is none.

#include <optional>
#include <string>
#include <utility>

namespace rescomp {

template <typename T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result Fail(std::string error)
    {
        Result result;
        result.m_error = std::move(error);
        return result;
    }
    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const std::string& Error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

} // namespace rescomp
