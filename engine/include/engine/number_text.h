#pragma once
// Numbers in text, as the program's language reads and writes them.
//
// Val reads the number at the start of a text: blanks, tabs and line feeds
// are skipped wherever they stand, then an optional sign, digits with an
// optional decimal point and an exponent (E or D), or a radix prefix &H (hex)
// or &O (octal); it stops at the first character that cannot belong to the
// number and answers 0 when there is none.
//
// Str writes a number in the settings file's form: a blank before a
// non-negative number, a minus sign before a negative one, then the digits
// (" 5", "-120", " 0"). NumberText is the same without the blank, as a
// number shows in a text box ("2", "2.5", "-3"). Both give at most 15
// significant digits and switch to an exponent beyond them ("1E+15").

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

double Val(std::string_view text);
std::string Str(double number);
std::string NumberText(double number);

} // namespace engine
