// Reading a level: its two index values, read whole, and its note file split
// by them. The split keeps every byte that is on disk: bytes past the lengths
// become one more item and an item the file ends inside takes what is there,
// so the next save of the level writes back at least what was read.

#include "bounded_read.h"
#include "store/note_store.h"

#include "platform/kernel.h"

#include <algorithm>
#include <limits>
#include <new>
#include <sys/stat.h>

namespace stickpad::store {
namespace {

constexpr const char* IndexSection = "Index";

int32_t ChildNumber(int64_t number)
{
    // Saturated, never wrapped: a wrapped value could name a real level.
    return int32_t(std::clamp<int64_t>(number, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

} // namespace

std::string ReadIndexValue(const std::string& iniPath, const std::string& key)
{
    // A value is never longer than its file, so a buffer of the file's size
    // fits it at the first call; the loop covers a file that grows meanwhile.
    constexpr size_t Largest = size_t(MaxNoteFileBytes) + 2;
    struct stat info {};
    size_t size = 256;
    if (::stat(iniPath.c_str(), &info) == 0 && info.st_size > 0)
        size = std::clamp<size_t>(size_t(info.st_size) + 2, size, Largest);
    for (;;) {
        std::string buffer(size, '\0');
        int copied = GetPrivateProfileString(IndexSection, key.c_str(), "", buffer.data(), int(size), iniPath.c_str());
        buffer.resize(size_t(std::max(copied, 0)));
        if (buffer.size() + 1 < size || size == Largest)
            return buffer;
        size = std::min(size * 2, Largest);
    }
}

std::vector<Item> SplitLevel(std::string_view bytes, const std::vector<int64_t>& lengths,
                             const std::vector<int64_t>& children)
{
    std::vector<Item> items;
    // Lists may promise far more items than the bytes can fill.
    items.reserve(std::min(lengths.size(), bytes.size()) + 1);
    size_t at = 0;
    for (int64_t length : lengths) {
        const size_t remaining = bytes.size() - at;
        const uint64_t wanted = length < 0 ? 0 : uint64_t(length);
        if (wanted <= remaining) {
            items.push_back(Item{std::string(bytes.substr(at, size_t(wanted))), 0});
            at += size_t(wanted);
            continue;
        }
        // The file ends inside this item: it takes the rest, and the items
        // after it have nothing on disk.
        if (remaining > 0)
            items.push_back(Item{std::string(bytes.substr(at)), 0});
        at = bytes.size();
        break;
    }
    if (at < bytes.size())
        items.push_back(Item{std::string(bytes.substr(at)), 0});

    const size_t numbered = std::min(items.size(), children.size());
    for (size_t k = 0; k < numbered; ++k)
        items[k].child = ChildNumber(children[k]);
    return items;
}

LevelRead ReadLevel(const StoreFolder& folder, const std::string& name)
{
    LevelRead result;
    const std::optional<std::string> fileName = LevelFileName(name);
    if (!fileName) {
        result.complete = false;
        result.error = "\"" + name + "\" is not a level number";
        return result;
    }
    try {
        // The settings file is probed first: the profile reader answers an
        // unreadable file with the defaults, which would look like a level
        // without an index.
        const std::string iniPath = folder.IniPath();
        const FileRead settings = detail::ReadBounded(iniPath, detail::KeepBytes::No);
        std::string lengthList;
        std::string childList;
        if (settings.state == FileState::Unreadable) {
            result.complete = false;
            result.unreadablePath = iniPath;
            result.error = settings.error;
        } else if (settings.state == FileState::Read) {
            lengthList = ReadIndexValue(iniPath, "ItemLenList" + *fileName);
            childList = ReadIndexValue(iniPath, "Children" + *fileName);
        }
        result.hasIndex = !lengthList.empty() || !childList.empty();

        const std::string notePath = folder.FilePath(*fileName);
        const FileRead note = ReadNoteFile(notePath);
        if (note.state == FileState::Unreadable && result.complete) {
            result.complete = false;
            result.unreadablePath = notePath;
            result.error = note.error;
        }
        if (note.bytes.empty() && note.state != FileState::Read)
            return result; // nothing on disk to show
        result.items = SplitLevel(note.bytes, ParseNumberList(lengthList), ParseNumberList(childList));
    } catch (const std::exception& error) {
        // Lists too long to hold in memory, most likely: nothing half-read is
        // shown, and the level must not be saved over what is on disk.
        result.items.clear();
        result.complete = false;
        result.unreadablePath = folder.FilePath(*fileName);
        result.error = result.unreadablePath + ": the level could not be read (" + error.what() + ")";
    }
    return result;
}

} // namespace stickpad::store
