/*
 * Turns manifest text into a list of entries, or into one message that names the line at fault.
 * ParseManifest reads line by line and takes words off the front of each: first the keyword, then
 * the name or number, and whatever is left is a file name or a version value. The first bad line
 * ends the parse, so a caller gets either the whole list or none of it. A set of kind and key
 * pairs, kept for the whole run, finds resources given twice.
 */
#include "manifest.h"

#include <set>
#include <sstream>
#include <utility>

namespace rescomp {
namespace {

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Splits off the first word of `rest`; `rest` keeps what follows, trimmed.
std::string TakeWord(std::string& rest)
{
    // `rest` must come in trimmed: a leading blank would give an empty word. With no blank left,
    // `end` is npos, the word is all of `rest`, and `rest` becomes empty.
    size_t end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string{} : Trim(rest.substr(end));
    return word;
}

bool IsNameWord(const std::string& word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

bool ParseNumber(const std::string& word, unsigned* out)
{
    // Five digits at most keep the sum within `unsigned` (99999 at worst), so the range check
    // after the loop sees the true number. Leading zeros pass: 00005 gives 5.
    if (word.empty() || word.size() > 5)
        return false;
    unsigned number = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + unsigned(c - '0');
    }
    if (number == 0 || number > 0xFFFF)
        return false;
    *out = number;
    return true;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace

Result<std::vector<ManifestEntry>> ParseManifest(const std::string& text, const std::string& folder)
{
    std::vector<ManifestEntry> entries;
    std::set<std::pair<int, std::string>> seen; // (kind, id or upper-case name)
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        std::string rest = Trim(raw);
        if (rest.empty() || rest[0] == '#')
            continue;
        auto fail = [&](const std::string& why) {
            return Result<std::vector<ManifestEntry>>::Fail("line " + std::to_string(number) + ": " + why);
        };
        ManifestEntry entry;
        entry.line = number;
        const std::string keyword = TakeWord(rest);
        if (keyword == "bitmap")
            entry.kind = EntryKind::Bitmap;
        else if (keyword == "icon")
            entry.kind = EntryKind::Icon;
        else if (keyword == "rcdata")
            entry.kind = EntryKind::RcData;
        else if (keyword == "version")
            entry.kind = EntryKind::Version;
        else
            return fail("unknown kind of resource '" + keyword + "' (bitmap, icon, rcdata or version)");

        const std::string name = TakeWord(rest);
        if (name.empty())
            return fail("the " + keyword + " needs a name or number");
        if (entry.kind == EntryKind::Version) {
            if (name.find('=') != std::string::npos)
                return fail("a version entry's name cannot hold '='");
            entry.name = name;
            // May be empty: a version entry without a value is accepted.
            entry.value = rest;
            if (!seen.insert({int(entry.kind), Upper(name)}).second)
                return fail("version entry " + name + " is given twice");
            entries.push_back(std::move(entry));
            continue;
        }
        if (!ParseNumber(name, &entry.id)) {
            if (!IsNameWord(name))
                return fail("'" + name + "' is neither a number from 1 to 65535 nor a name");
            entry.name = name;
        }
        if (rest.empty())
            return fail("the " + keyword + " " + name + " names no file");
        entry.file = rest[0] == '/' ? rest : folder + "/" + rest;
        // The key uses the parsed number, so 5 and 005 clash, and its `#` cannot occur in a name.
        // Names clash whatever their case, while a bitmap 1 and an icon 1 can stand together.
        std::string key = entry.id ? "#" + std::to_string(entry.id) : Upper(entry.name);
        if (!seen.insert({int(entry.kind), key}).second)
            return fail(keyword + " " + name + " is given twice");
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace rescomp
