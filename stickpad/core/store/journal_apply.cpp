// Finishing a save that was cut short: the journal says what the level's
// keys must hold for the old and for the new note file, and the note file on
// disk says which of the two it is.

#include "journal_steps.h"

#include "bounded_read.h"

#include <charconv>
#include <new>
#include <unistd.h>

namespace stickpad::store {
namespace {

using detail::ReadSettingsValue;
using detail::WriteSettingsValue;

std::string_view Trimmed(std::string_view text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The leading number of a stored counter (" 6"), as the program reads it back.
int64_t CounterValue(std::string_view text)
{
    text = Trimmed(text);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Makes a key hold `wanted` (compared without the blanks around it), writing
// only when it holds something else.
bool EnsureValue(const StoreFolder& folder, const std::string& section, const std::string& key,
                 const std::string& wanted, std::string& problem)
{
    if (Trimmed(ReadSettingsValue(folder, section, key)) == Trimmed(wanted))
        return true;
    if (WriteSettingsValue(folder, section, key, wanted))
        return true;
    if (problem.empty())
        problem = "the key " + key + " of " + folder.IniPath() + " could not be written";
    return false;
}

bool HoldsOldKeys(const StoreFolder& folder, const SaveJournal& journal)
{
    return Trimmed(ReadSettingsValue(folder, "Index", "ItemLenList" + journal.level)) == journal.oldLengths &&
           Trimmed(ReadSettingsValue(folder, "Index", "Children" + journal.level)) == journal.oldChildren;
}

// Where the new keys cannot be written but the old ones are all still in
// place, the old note file's second name takes the new file's place (or the
// new file goes, when the level had none): the level is whole as before the
// save without a write to the settings file.
bool PutOldFileBack(const StoreFolder& folder, const SaveJournal& journal)
{
    if (!HoldsOldKeys(folder, journal))
        return false;
    const std::string notePath = folder.FilePath(journal.level);
    if (!journal.oldFile.exists)
        return detail::RemoveFile(notePath).ok;
    detail::StampRead backup = detail::ReadNoteFileStamp(detail::BackupPath(folder));
    return backup.ok && backup.stamp == journal.oldFile && detail::RestoreBackup(folder, notePath);
}

JournalApplied Applied(JournalOutcome outcome, std::string level, std::string problem = {})
{
    return JournalApplied{outcome, std::move(level), std::move(problem)};
}

JournalApplied ApplyRead(const StoreFolder& folder)
{
    const std::string path = detail::JournalPath(folder);
    FileRead file = detail::ReadBounded(path, detail::KeepBytes::Yes);
    if (file.state == FileState::Missing) {
        // A second name whose journal went first (a crash between the two
        // removals) belongs to no save.
        if (::access(detail::BackupPath(folder).c_str(), F_OK) == 0)
            (void)detail::RemoveJournalFile(folder);
        return Applied(JournalOutcome::None, {});
    }
    if (file.state == FileState::Unreadable)
        return Applied(JournalOutcome::Pending, {}, file.error);

    std::optional<SaveJournal> journal = ParseJournal(file.bytes);
    if (!journal) {
        // Written whole or not at all, a journal that does not read is not
        // one of ours: no save ever relied on it.
        WriteResult removed = detail::RemoveJournalFile(folder);
        if (!removed.ok)
            return Applied(JournalOutcome::Pending, {}, path + " is damaged and could not be removed: " + removed.error);
        return Applied(JournalOutcome::Dropped, {}, path + " was damaged and has been removed");
    }

    const std::string& level = journal->level;
    detail::StampRead note = detail::ReadNoteFileStamp(folder.FilePath(level));
    if (!note.ok)
        return Applied(JournalOutcome::Pending, level, note.error);

    std::string problem;
    JournalOutcome outcome;
    if (note.stamp == journal->newFile) {
        // In this order, as a save writes them, and no further once one
        // fails, so that old keys stay whole for the old file to come back
        // to. The counter never goes down.
        bool ok = EnsureValue(folder, "Index", "ItemLenList" + level, journal->lengths, problem) &&
                  EnsureValue(folder, "Index", "Children" + level, journal->children, problem);
        if (ok && CounterValue(ReadSettingsValue(folder, "Settings", "NextFileNumber")) < journal->nextFileNumber)
            ok = EnsureValue(folder, "Settings", "NextFileNumber", detail::CounterText(journal->nextFileNumber),
                             problem);
        if (!ok && !PutOldFileBack(folder, *journal))
            return Applied(JournalOutcome::Pending, level, problem);
        outcome = ok ? JournalOutcome::Completed : JournalOutcome::Undone;
        problem.clear();
    } else if (note.stamp == journal->oldFile) {
        bool ok = EnsureValue(folder, "Index", "ItemLenList" + level, detail::StoredListText(journal->oldLengths),
                              problem) &&
                  EnsureValue(folder, "Index", "Children" + level, detail::StoredListText(journal->oldChildren),
                              problem);
        if (!ok)
            return Applied(JournalOutcome::Pending, level, problem);
        outcome = JournalOutcome::Undone;
    } else {
        // Changed since by someone else: neither set of keys is known to fit
        // it, so the level is left as it is.
        problem = "the note file of level " + level + " has been changed since; it is left as it is";
        outcome = JournalOutcome::Dropped;
    }

    WriteResult removed = detail::RemoveJournalFile(folder);
    if (!removed.ok)
        return Applied(JournalOutcome::Pending, level, removed.error);
    return Applied(outcome, level, problem);
}

} // namespace

JournalApplied ApplyJournal(const StoreFolder& folder)
{
    try {
        return ApplyRead(folder);
    } catch (const std::exception&) {
        return Applied(JournalOutcome::Pending, {}, "not enough memory to finish the unfinished save");
    }
}

} // namespace stickpad::store
