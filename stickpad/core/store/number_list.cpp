// The index's number lists (" 5 12 4"). Reading walks the list once and
// allocates one number per blank-separated text, so the cost follows the
// length of the value and never the size of the numbers in it.

#include "store/note_store.h"

#include <limits>

namespace stickpad::store {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The leading digits of a text with an optional minus sign; 0 when there are
// none. Saturates instead of overflowing.
int64_t LeadingNumber(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    constexpr uint64_t Highest = uint64_t(std::numeric_limits<int64_t>::max());
    const uint64_t cap = negative ? Highest + 1 : Highest;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        uint64_t digit = uint64_t(c - '0');
        if (magnitude > (cap - digit) / 10) {
            magnitude = cap;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return int64_t(magnitude);
    return magnitude > Highest ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
}

} // namespace

std::vector<int64_t> ParseNumberList(std::string_view list)
{
    while (!list.empty() && IsBlank(list.front()))
        list.remove_prefix(1);
    while (!list.empty() && IsBlank(list.back()))
        list.remove_suffix(1);
    std::vector<int64_t> numbers;
    if (list.empty())
        return numbers;
    // The trimmed list with one blank after it: every text ends at a blank,
    // and two blanks in a row hold an empty text, which reads as 0.
    size_t begin = 0;
    for (;;) {
        size_t blank = list.find(' ', begin);
        if (blank == std::string_view::npos) {
            numbers.push_back(LeadingNumber(list.substr(begin)));
            return numbers;
        }
        numbers.push_back(LeadingNumber(list.substr(begin, blank - begin)));
        begin = blank + 1;
    }
}

std::string FormatNumberList(const std::vector<int64_t>& numbers)
{
    std::string list;
    list.reserve(numbers.size() * 4);
    for (int64_t number : numbers) {
        list.push_back(' ');
        list += std::to_string(number);
    }
    return list;
}

} // namespace stickpad::store
