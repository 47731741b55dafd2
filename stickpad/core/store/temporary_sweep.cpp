// The start-up sweep of temporary files that writers killed mid-write left
// behind. Only our own pattern goes: a dot, a name, ".~" and the six letters
// or digits that mkstemp chose, as a regular file directly in the folder.

#include "store/save_journal.h"

#include "platform/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace stickpad::store {
namespace {

bool IsTemporaryName(std::string_view name)
{
    constexpr size_t Random = 6;
    // ".", at least one byte of NAME, ".~", the six random characters.
    if (name.size() < 1 + 1 + 2 + Random || name.front() != '.')
        return false;
    std::string_view tail = name.substr(name.size() - Random - 2);
    if (tail[0] != '.' || tail[1] != '~')
        return false;
    for (char c : tail.substr(2))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

int SweepTemporaryFiles(const StoreFolder& folder)
{
    DIR* listing = ::opendir(folder.directory.c_str());
    if (!listing)
        return 0;
    const int fd = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (!IsTemporaryName(name))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (platform::FileStepFault(platform::FileStep::Remove, folder.FilePath(name)) != 0)
            continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace stickpad::store
