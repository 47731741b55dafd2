// The private profile functions. A read takes the file's parse from the
// profile cache, which parses it again whenever the file on disk is not the
// one it parsed, so a change made by another program is seen at the next
// call; the program never keeps a profile file open. A write holds the file's
// lock (`.NAME.lock` beside it) from its read to its rename, so two processes
// writing one file never lose each other's keys, and hands the cache what it
// wrote. No exception leaves these functions: a failure answers as an
// unreadable file or a failed write does.

#include "kernel/atomic_file.h"
#include "kernel/file_lock.h"
#include "kernel/file_names.h"
#include "kernel/profile_cache.h"
#include "kernel/profile_file.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::kernel::CachedProfile;
using platform::kernel::ProfileIndex;
using platform::kernel::ProfileSnapshot;
using platform::kernel::ProfileText;
using platform::kernel::ReadStatus;

namespace {

// The file's parse, or null when there is no readable file.
std::shared_ptr<const ProfileSnapshot> ReadProfile(const char* file)
{
    if (!file || !*file)
        return nullptr;
    return platform::kernel::ReadCachedProfile(file).profile;
}

// Copies at most size - 1 bytes and a NUL; answers the number copied.
int CopyText(std::string_view text, char* buffer, int size)
{
    size_t count = std::min(text.size(), size_t(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return int(count);
}

// Names each followed by a NUL, and one more NUL after the last. A list that
// does not fit is cut and still ends with two NULs; the answer is then
// size - 2, which tells a caller that it needs a bigger buffer.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size)
{
    std::string list;
    for (std::string_view name : names)
        list.append(name).push_back('\0');
    if (list.size() + 1 <= size_t(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty() && size >= 2)
            buffer[1] = '\0'; // an empty list reads as a list, whatever a walker checks
        return int(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size_t(size - 2));
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// A missing section or file lists the default as its one name.
std::vector<std::string_view> DefaultList(std::string_view fallback)
{
    return fallback.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{fallback};
}

} // namespace

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file)
try {
    auto profile = ReadProfile(file);
    if (!profile || !section || !key)
        return static_cast<UINT>(defaultValue);
    auto value = profile->FindValue(section, key);
    if (!value)
        return static_cast<UINT>(defaultValue);
    return platform::kernel::ProfileValueAsInt(*value);
} catch (...) {
    return static_cast<UINT>(defaultValue);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file)
{
    if (!buffer || size <= 0)
        return 0;
    const std::string_view fallback = defaultValue ? defaultValue : "";
    try {
        auto profile = ReadProfile(file);
        if (!section) {
            return CopyList(profile ? profile->Index().SectionNames() : DefaultList(fallback), buffer, size);
        }
        if (!key) {
            const std::vector<std::string_view>* keys = profile ? profile->Index().KeyNames(section) : nullptr;
            return CopyList(keys ? *keys : DefaultList(fallback), buffer, size);
        }
        auto value = profile ? profile->FindValue(section, key) : std::nullopt;
        return CopyText(value ? *value : fallback, buffer, size);
    } catch (...) {
        // Out of memory while reading or listing: the default value, or an
        // empty list, neither of which needs memory.
        if (section && key)
            return CopyText(fallback, buffer, size);
        return CopyList({}, buffer, size);
    }
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
try {
    if (!file || !*file)
        return FALSE;
    if (!section)
        return (!key && !value) ? TRUE : FALSE; // a flush request: nothing is ever held back
    if (!ProfileText::IsWritableSection(section) || (key && !ProfileText::IsWritableKey(key)) ||
        (value && !ProfileText::IsWritableValue(value)))
        return FALSE;

    const std::string path = platform::kernel::ResolveWriteTarget(file);
    // What is there and is no regular file (a folder, a FIFO, a device) is
    // never replaced; it is refused before a lock file is made beside it.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return FALSE;
    platform::kernel::FileLock lock(path);
    if (!lock.Held())
        return FALSE;
    CachedProfile current = platform::kernel::ReadCachedProfile(path);
    // A file that is there but cannot be read must not be replaced by one
    // holding only this key.
    if (current.status == ReadStatus::Failed)
        return FALSE;
    static const ProfileText NoFile{std::string()};
    const ProfileText& profile = current.profile ? current.profile->Text() : NoFile;

    std::optional<std::string> updated;
    if (!key)
        updated = profile.WithoutSection(section);
    else if (!value)
        updated = profile.WithoutKey(section, key);
    else
        updated = profile.WithValue(section, key, value);
    if (!updated)
        return TRUE; // nothing to delete: the file already says what was asked
    // The file already says what was asked (a setting written again with
    // the value it has): no rewrite and no flush to disk, as long as the
    // file and its folder could have been written, so that a store the user
    // made read-only is still told as one.
    if (current.profile && *updated == profile.Text() &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, platform::kernel::FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return TRUE;
    if (!platform::kernel::ReplaceFileAtomically(path, *updated))
        return FALSE;
    if (path != file)
        platform::kernel::RememberWrittenProfile(file, *updated);
    platform::kernel::RememberWrittenProfile(path, std::move(*updated));
    return TRUE;
} catch (...) {
    return FALSE;
}
