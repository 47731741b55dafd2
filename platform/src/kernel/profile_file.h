#pragma once
// A private profile file held in memory: its bytes exactly as read. Every
// lookup and every edit is one pass over the lines from the top, which keeps
// nothing but the text itself, so a call on a big file costs time in
// proportion to its size and no more memory than the file.
//
// Lines end with LF or CR LF (a lone CR ends the last line too). A UTF-8
// byte-order mark at the start is skipped when the first line is read, and
// kept in the text. A section line is `[name]` (blanks allowed
// around the name and the brackets, anything after the `]` ignored); a key
// line is `key=value`, split at its first `=`, with blanks and tabs trimmed
// from key and value; a line whose first non-blank byte is `;` is a comment.
// Names match without regard to ASCII case, and where a section or a key
// appears twice the first one counts, for reading and for writing.
//
// An edit answers the whole new text and touches no other line: comments,
// blank lines, other sections, odd bytes and the line ends of the lines it
// does not rewrite stay byte for byte as they were.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel {

class ProfileText {
public:
    explicit ProfileText(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

    // The value of a key, trimmed; nullopt when the section or the key is missing.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    // Every section's name once, in file order, as first spelled.
    std::vector<std::string_view> SectionNames() const;
    // Every key of the section once, in file order; nullopt when it is missing.
    std::optional<std::vector<std::string_view>> KeyNames(std::string_view section) const;

    // The text with the key set to `value`: an existing key's line becomes
    // `key=value` with the stored spelling of the key; a new key goes after
    // the section's last key; a new section goes at the end of the file.
    std::string WithValue(std::string_view section, std::string_view key, std::string_view value) const;
    // The text without the key's line; nullopt when there is nothing to remove.
    std::optional<std::string> WithoutKey(std::string_view section, std::string_view key) const;
    // The text without the section's line and its lines up to its last key;
    // nullopt when there is no such section.
    std::optional<std::string> WithoutSection(std::string_view section) const;

    // Whether a name or value could be written without changing the meaning
    // of the file: no line breaks anywhere, no `=` in a key and no key that
    // reads as a comment or a section, no `]` in a section name.
    static bool IsWritableSection(std::string_view section);
    static bool IsWritableKey(std::string_view key);
    static bool IsWritableValue(std::string_view value);

    // The section and key lines in file order, as the lookups above read
    // them (names and values trimmed), for an index built in one pass.
    struct Entry {
        bool section = false;
        std::string_view name;
        std::string_view value; // keys only
    };
    template <typename F>
    void ForEachEntry(F&& f) const
    {
        for (size_t at = 0; at < m_text.size();) {
            Line line = LineAt(at);
            at = line.end;
            if (line.kind != Kind::Other)
                f(Entry{line.kind == Kind::Section, line.name, line.value});
        }
    }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        size_t begin = 0;      // first byte of the line
        size_t contentEnd = 0; // first byte of its line end (or of the next line)
        size_t end = 0;        // first byte of the next line
        Kind kind = Kind::Other;
        std::string_view name;  // section or key name, trimmed
        std::string_view value; // key value, trimmed
    };
    // Where a section's lines are, found in one pass from the top: its
    // header, its last key line (the header when it has none) and, when a
    // key was asked for, that key's first line.
    struct SectionSpan {
        Line header;
        Line lastKey;
        std::optional<Line> key;
    };
    enum class Scan { ToKey, ToSectionEnd };

    // The line that starts at `begin` (< the text's size).
    Line LineAt(size_t begin) const;
    Line LastLine() const;
    std::optional<SectionSpan> FindSection(std::string_view section, std::string_view key, Scan scan) const;
    // What must follow the line before a new line goes after it: nothing
    // when it ends with LF, LF after a lone CR, a new line end otherwise.
    std::string_view LineEndToAdd(const Line& line) const;
    // The line end that new lines take: that of the file's first line, LF for
    // a file without one.
    std::string_view NewLineEnd() const;

    std::string m_text;
};

// The signed decimal number at the start of a value (blanks and tabs skipped,
// an optional minus sign, digits), 0 when there is none, in 16 bits.
uint16_t ProfileValueAsInt(std::string_view value);

} // namespace platform::kernel
