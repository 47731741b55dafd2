// Which level numbers are in use, so that a new level never takes the number
// of one that still has a note file or index keys, even when the settings
// file's counter was lost, edited or left behind by an older copy. One scan
// of the folder and one pass over the settings file answer for every level
// at once.

#include "bounded_read.h"
#include "index_scan.h"
#include "store/note_store.h"

#include <algorithm>
#include <dirent.h>

namespace stickpad::store {
namespace {

// The value of a text of plain digits (leading zeros allowed), when it is a
// level number; 0 otherwise.
int32_t DigitsLevel(std::string_view digits)
{
    if (digits.empty())
        return 0;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > HighestLevelNumber)
            return 0;
    }
    return IsLevelNumber(value) ? int32_t(value) : 0;
}

int32_t HighestNoteFile(const std::string& directory)
{
    int32_t highest = 0;
    DIR* folder = ::opendir(directory.c_str());
    if (!folder)
        return highest;
    while (const dirent* entry = ::readdir(folder))
        highest = std::max(highest, DigitsLevel(entry->d_name));
    ::closedir(folder);
    return highest;
}

int32_t HighestInIndex(const std::string& iniPath)
{
    const FileRead settings = detail::ReadBounded(iniPath, detail::KeepBytes::Yes);
    if (settings.state == FileState::Missing)
        return 0;
    if (settings.state == FileState::Unreadable)
        return HighestLevelNumber; // unknown: claim every number, so none in use is given again
    int32_t highest = 0;
    detail::ScanIndexSection(settings.bytes, [&](std::string_view key, std::string_view value) {
        constexpr std::string_view Lengths = "ItemLenList";
        constexpr std::string_view Children = "Children";
        if (detail::StartsWithIgnoringCase(key, Lengths)) {
            highest = std::max(highest, DigitsLevel(key.substr(Lengths.size())));
        } else if (detail::StartsWithIgnoringCase(key, Children)) {
            highest = std::max(highest, DigitsLevel(key.substr(Children.size())));
            for (int64_t child : ParseNumberList(value))
                if (IsLevelNumber(child))
                    highest = std::max(highest, int32_t(child));
        }
    });
    return highest;
}

} // namespace

int32_t HighestLevelInUse(const StoreFolder& folder)
{
    try {
        return std::max(HighestNoteFile(folder.directory), HighestInIndex(folder.IniPath()));
    } catch (const std::exception&) {
        return HighestLevelNumber; // unknown: claim everything, so no number is reused
    }
}

std::optional<int32_t> NewLevelNumber(const StoreFolder& folder, int64_t counter)
{
    const int64_t highest = HighestLevelInUse(folder);
    const int64_t number = (counter >= 1 && counter > highest) ? counter : highest + 1;
    if (!IsLevelNumber(number))
        return std::nullopt;
    return int32_t(number);
}

} // namespace stickpad::store
