// Copying a store's files into a dated backup folder and checking each copy.

#include "store_backup.h"

#include "store/save_journal.h"

#include "engine/files.h"
#include "platform/replacement_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace stickpad::tool {

using store::FileState;
using store::StoreFolder;

namespace {

bool AllDigits(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The names of the folder's files that a backup copies: the settings, the
// journal and its old note file, and every name of plain digits (a note file,
// also one the program never reads by that name, such as "007").
bool FilesToCopy(const StoreFolder& folder, std::vector<std::string>& names, std::string& error)
{
    DIR* listing = ::opendir(folder.directory.c_str());
    if (!listing) {
        error = folder.directory + ": " + std::strerror(errno);
        return false;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "stickpad.ini" || name == store::JournalFileName || name == store::JournalBackupName ||
            AllDigits(name))
            names.emplace_back(name);
    }
    ::closedir(listing);
    return true;
}

std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Makes a new backup folder; never reuses one that is there.
bool MakeBackupFolder(const StoreFolder& folder, std::string& path, std::string& error)
{
    const std::string base = folder.FilePath(std::string(BackupPrefix) + Stamp());
    for (int attempt = 1; attempt <= 100; ++attempt) {
        path = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::mkdir(path.c_str(), 0700) == 0)
            return true;
        if (errno != EEXIST) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
    }
    error = base + ": too many backups of this second";
    return false;
}

bool CopyFile(const std::string& from, const std::string& to, bool& copied, std::string& error)
{
    copied = false;
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true; // gone since the listing (a dangling link): nothing to keep
        error = from + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return true; // a folder or a device named by digits is no note file
    const store::FileRead original = store::ReadNoteFile(from);
    if (original.state != FileState::Read) {
        error = original.state == FileState::Missing ? from + ": vanished while it was copied" : original.error;
        return false;
    }
    platform::ReplacementFile out;
    if (!out.Open(to) || !out.Write(original.bytes) || !out.Commit()) {
        error = to + ": " + std::strerror(out.Error());
        return false;
    }
    const store::FileRead copy = store::ReadNoteFile(to);
    if (copy.state != FileState::Read || copy.bytes != original.bytes) {
        error = to + ": the copy does not read back as the original";
        return false;
    }
    copied = true;
    return true;
}

} // namespace

BackupMade BackUpStore(const StoreFolder& folder)
{
    BackupMade made;
    std::string path;
    try {
        std::vector<std::string> names;
        if (!FilesToCopy(folder, names, made.error) || !MakeBackupFolder(folder, path, made.error))
            return made;
        for (const std::string& name : names) {
            bool copied = false;
            if (!CopyFile(folder.FilePath(name), engine::JoinPath(path, name), copied, made.error))
                break;
            made.files += copied ? 1 : 0;
        }
        made.ok = made.error.empty();
    } catch (const std::exception& failure) {
        made.ok = false;
        made.error = folder.directory + ": the backup failed (" + failure.what() + ")";
    }
    if (made.ok) {
        made.folder = path;
    } else if (!path.empty()) {
        // Half a backup could be taken for a whole one later.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        made.files = 0;
    }
    return made;
}

} // namespace stickpad::tool
