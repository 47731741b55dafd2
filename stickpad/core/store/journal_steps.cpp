// The journal file and the quiet settings reads and writes that the atomic
// save and the finishing of a journal share.

#include "journal_steps.h"

#include "bounded_read.h"

#include "platform/kernel.h"
#include "platform/replacement_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace stickpad::store::detail {

// Carries out the single disk steps around a save: writing and removing the journal, keeping the
// old note file under a second name, and reading or writing settings values. A save stamps the old
// note file, writes the journal, links the backup, and only then replaces the note file. Failures
// come back as results or false, and the caller decides whether to go on or undo.
std::string JournalPath(const StoreFolder& folder)
{
    return folder.FilePath(JournalFileName);
}

WriteResult WriteJournalFile(const StoreFolder& folder, const SaveJournal& journal)
{
    const std::string path = JournalPath(folder);
    try {
        platform::ReplacementFile file;
        if (file.Open(path) && file.Write(FormatJournal(journal)) && file.Commit())
            return WriteResult{true, {}};
        return WriteResult{false, path + ": " + std::strerror(file.Error())};
    } catch (const std::exception&) {
        return WriteResult{false, path + ": not enough memory to write it"};
    }
}

std::string BackupPath(const StoreFolder& folder)
{
    return folder.FilePath(JournalBackupName);
}

WriteResult RemoveFile(const std::string& path)
{
    // A nonzero fault stands in for the system's error and skips the unlink, so the file stays in
    // place.
    int error = platform::FileStepFault(platform::FileStep::Remove, path);
    if (!error && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        error = errno;
    if (error)
        return WriteResult{false, path + ": " + std::strerror(error)};
    return WriteResult{true, {}};
}

WriteResult RemoveJournalFile(const StoreFolder& folder)
{
    // The backup goes first: if it cannot be removed, the journal stays beside it and a later call
    // can try both again.
    WriteResult backup = RemoveFile(BackupPath(folder));
    if (!backup.ok)
        return backup;
    return RemoveFile(JournalPath(folder));
}

bool LinkBackup(const StoreFolder& folder, const std::string& notePath)
{
    const std::string backup = BackupPath(folder);
    // An old backup must go first, since linkat fails when the new name already exists.
    if (!RemoveFile(backup).ok || platform::FileStepFault(platform::FileStep::Link, backup) != 0)
        return false;
    // The note file's final target, as the writer replaces it.
    return ::linkat(AT_FDCWD, platform::ResolveWriteTarget(notePath).c_str(), AT_FDCWD, backup.c_str(), 0) == 0;
}

bool RestoreBackup(const StoreFolder& folder, const std::string& notePath)
{
    const std::string backup = BackupPath(folder);
    const std::string target = platform::ResolveWriteTarget(notePath);
    if (platform::FileStepFault(platform::FileStep::Rename, target) != 0)
        return false;
    // The rename replaces the target in one step and uses up the backup name. If both names are
    // still the same file, it succeeds and leaves both.
    return ::rename(backup.c_str(), target.c_str()) == 0;
}

std::string ReadSettingsValue(const StoreFolder& folder, const std::string& section, const std::string& key)
{
    // Index lists can outgrow the fixed buffer below, so they take the reader that sizes its
    // buffer to the file.
    if (section == "Index")
        return ReadIndexValue(folder.IniPath(), key);
    char buffer[256];
    int copied = GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, int(sizeof buffer),
                                         folder.IniPath().c_str());
    return std::string(buffer, size_t(copied > 0 ? copied : 0));
}

bool WriteSettingsValue(const StoreFolder& folder, const std::string& section, const std::string& key,
                        const std::string& value)
{
    return WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), folder.IniPath().c_str()) != 0;
}

std::string StoredListText(std::string_view trimmed)
{
    // Puts back the leading blank that trimming removed: "5 12 4" becomes " 5 12 4", while an
    // empty list stays empty.
    return trimmed.empty() ? std::string() : " " + std::string(trimmed);
}

std::string CounterText(int64_t value)
{
    return (value >= 0 ? " " : "") + std::to_string(value);
}

StampRead ReadNoteFileStamp(const std::string& path)
{
    StampRead result;
    FileRead file = ReadBounded(path, KeepBytes::Yes);
    if (file.state == FileState::Unreadable) {
        result.error = file.error;
        return result;
    }
    // A missing file is also ok, with a stamp that says it does not exist; undoing a save then
    // removes the new file instead of writing old bytes.
    result.ok = true;
    if (file.state == FileState::Read) {
        // The stamp is taken before the bytes are moved out.
        result.stamp = StampOf(file.bytes);
        result.bytes = std::move(file.bytes);
    }
    return result;
}

} // namespace stickpad::store::detail
