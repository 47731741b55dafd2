// Level names and the paths of a store's files. A name comes from outside
// (the settings file, a list entry's number), so it is checked here before it
// can become part of a path or a key: only plain digits of a 16-bit level
// number pass, written back without leading zeros.

#include "store/note_store.h"

#include "engine/files.h"

namespace stickpad::store {

std::string StoreFolder::IniPath() const
{
    return engine::JoinPath(directory, "stickpad.ini");
}

std::string StoreFolder::FilePath(std::string_view name) const
{
    return engine::JoinPath(directory, name);
}

bool IsLevelNumber(int64_t number)
{
    return number >= 1 && number <= HighestLevelNumber;
}

std::optional<std::string> LevelFileName(std::string_view name)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    if (name.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > HighestLevelNumber)
            return std::nullopt; // stops long runs of digits before they overflow
    }
    if (!IsLevelNumber(value))
        return std::nullopt;
    return std::to_string(value);
}

} // namespace stickpad::store
