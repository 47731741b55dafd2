#pragma once
// Item texts turned into the characters of an exported document. The bytes
// are read as the program shows them: a valid UTF-8 sequence is its
// character, and every other byte is a Windows-1252 character. Control
// characters other than the tab (the five bytes the code page leaves
// undefined, C0 and C1 controls, DEL) become U+FFFD: they have no picture,
// and the formats either forbid them or drop them silently. Line ends
// (CR LF, LF or CR alone) split a text into lines.

#include <string>
#include <string_view>
#include <vector>

namespace stickpad::tool {

// The text as UTF-8, as described above.
std::string DecodeItemText(std::string_view bytes);

// The lines of a decoded text; one empty line for an empty text.
std::vector<std::string_view> SplitLines(std::string_view text);

// One line as Markdown that shows exactly its characters: every ASCII
// punctuation character is escaped with a backslash, so no link, image,
// HTML tag, autolink, emphasis, code span, heading, list marker, quote,
// table or entity can form; blanks and tabs at either end become numeric
// references, which no renderer trims and which never make an indented
// code block; an empty line becomes one referenced blank, so that it does
// not end the paragraph.
std::string MarkdownLine(std::string_view line);

// The characters & < > " ' as references, everything else as it is.
std::string HtmlText(std::string_view text);

} // namespace stickpad::tool
