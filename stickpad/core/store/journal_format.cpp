// The journal's text form and the stamps of note files. The text is plain
// lines so that a person (or the store checker) can read it; the last line
// holds a checksum of everything before it, so a journal cut short or
// damaged on the disk is told from a whole one.

#include "store/save_journal.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace stickpad::store {
namespace {

// Turns a SaveJournal into text and back, and stamps note contents with their size and FNV-1a
// checksum. FormatJournal writes the header, one line per field in a fixed order, then the Check
// line. ParseJournal tests the checksum first and then takes the fields in that same order, so the
// two must change together. Text that fails a test gives nothing, not a partly filled journal.
constexpr std::string_view Header = "StickPadJournal 1";

constexpr uint64_t FnvStart = 14695981039346656037ull;

// Passing an earlier result as `hash` continues it: hashing "b" from the hash of "a" equals
// hashing "ab" at once.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = FnvStart)
{
    // Unsigned, because a negative char would widen to set high bits in the XOR and change the
    // checksum.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string StampText(const NoteFileStamp& stamp)
{
    if (!stamp.exists)
        return "none";
    return std::to_string(stamp.size) + " " + Hex(stamp.checksum);
}

template <typename Number> bool ParseWhole(std::string_view text, Number& value, int base = 10)
{
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number must fill the text: "12x" stops at the x and fails, as does a value too large for
    // its type.
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<NoteFileStamp> ParseStamp(std::string_view text)
{
    NoteFileStamp stamp;
    if (text == "none")
        return stamp;
    size_t blank = text.find(' ');
    // The checksum must be exactly 16 characters, the width Hex pads to, so a shortened one is
    // refused.
    if (blank == std::string_view::npos || text.size() - blank - 1 != 16)
        return std::nullopt;
    stamp.exists = true;
    if (!ParseWhole(text.substr(0, blank), stamp.size) || !ParseWhole(text.substr(blank + 1), stamp.checksum, 16))
        return std::nullopt;
    return stamp;
}

// Index values hold digits, blanks and minus signs only: anything else (a
// line break above all) would make a journal that reads back differently.
bool IsListText(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '-' && (c < '0' || c > '9'))
            return false;
    return true;
}

// Takes the next line, which must be `name` and a blank and then the value.
bool TakeField(std::string_view& rest, std::string_view name, std::string_view& value)
{
    size_t end = rest.find('\n');
    if (end == std::string_view::npos)
        return false;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // The size test comes first, so that the index after the name is in range; "Lengths " with
    // nothing after its blank passes as an empty value.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ' ')
        return false;
    value = line.substr(name.size() + 1);
    return true;
}

} // namespace

NoteFileStamp StampOf(std::string_view bytes)
{
    return NoteFileStamp{true, bytes.size(), Fnv1a(bytes)};
}

// Chains the hash across the texts, so {"ab", "c"} gets the stamp of a file holding "abc". An
// empty list gets the stamp of an existing file of 0 bytes, not of a missing one.
NoteFileStamp StampOf(const std::vector<std::string_view>& texts)
{
    NoteFileStamp stamp{true, 0, FnvStart};
    for (std::string_view text : texts) {
        stamp.size += text.size();
        stamp.checksum = Fnv1a(text, stamp.checksum);
    }
    return stamp;
}

std::string FormatJournal(const SaveJournal& journal)
{
    std::string text;
    text += Header;
    text += "\nLevel " + journal.level;
    text += "\nLengths " + journal.lengths;
    text += "\nChildren " + journal.children;
    text += "\nNextFileNumber " + std::to_string(journal.nextFileNumber);
    text += "\nNoteFile " + StampText(journal.newFile);
    text += "\nOldLengths " + journal.oldLengths;
    text += "\nOldChildren " + journal.oldChildren;
    text += "\nOldNoteFile " + StampText(journal.oldFile);
    text += "\n";
    // The right side is built before it is appended, so the checksum covers everything up to the
    // preceding line break, which is the `body` ParseJournal hashes.
    text += "Check " + Hex(Fnv1a(text)) + "\n";
    return text;
}

std::optional<SaveJournal> ParseJournal(std::string_view text)
{
    size_t checkAt = text.rfind("Check ");
    if (checkAt == std::string_view::npos || (checkAt > 0 && text[checkAt - 1] != '\n'))
        return std::nullopt;
    std::string_view body = text.substr(0, checkAt);
    std::string_view checkLine = text.substr(checkAt);
    uint64_t check = 0;
    // The exact size, 23 bytes, is tested before the digits are cut out; a missing final line
    // break or extra text after it fails here.
    if (checkLine.size() != 6 + 16 + 1 || checkLine.back() != '\n' ||
        !ParseWhole(checkLine.substr(6, 16), check, 16) || check != Fnv1a(body))
        return std::nullopt;
    if (body.substr(0, Header.size()) != Header || body.size() == Header.size() || body[Header.size()] != '\n')
        return std::nullopt;
    std::string_view rest = body.substr(Header.size() + 1);

    SaveJournal journal;
    std::string_view level, lengths, children, next, newFile, oldLengths, oldChildren, oldFile;
    // Stops at the first field that is missing or out of order; lines left after the last field
    // are refused too.
    if (!TakeField(rest, "Level", level) || !TakeField(rest, "Lengths", lengths) ||
        !TakeField(rest, "Children", children) || !TakeField(rest, "NextFileNumber", next) ||
        !TakeField(rest, "NoteFile", newFile) || !TakeField(rest, "OldLengths", oldLengths) ||
        !TakeField(rest, "OldChildren", oldChildren) || !TakeField(rest, "OldNoteFile", oldFile) || !rest.empty())
        return std::nullopt;
    // LevelFileName drops leading blanks and zeros, so "007" comes back as "7" and is refused:
    // only the plain form is accepted.
    auto name = LevelFileName(level);
    if (!name || *name != level)
        return std::nullopt;
    if (!IsListText(lengths) || !IsListText(children) || !IsListText(oldLengths) || !IsListText(oldChildren))
        return std::nullopt;
    auto newStamp = ParseStamp(newFile), oldStamp = ParseStamp(oldFile);
    // The old file may be "none", for a level saved for the first time, but the new one must
    // exist.
    if (!newStamp || !newStamp->exists || !oldStamp || !ParseWhole(next, journal.nextFileNumber))
        return std::nullopt;
    journal.level = *name;
    journal.lengths = lengths;
    journal.children = children;
    journal.newFile = *newStamp;
    journal.oldLengths = oldLengths;
    journal.oldChildren = oldChildren;
    journal.oldFile = *oldStamp;
    return journal;
}

} // namespace stickpad::store
