// Saving a level as one step across its note file and its index keys (see
// save_journal.h for why the journal makes that safe at every point).

#include "journal_steps.h"


namespace stickpad::store {
namespace {

LevelSaved Result(SaveStage stage, std::string error = {})
{
    return LevelSaved{stage, std::move(error)};
}

// Puts the old note file back: its old bytes, or no file when there was none.
WriteResult RestoreNoteFile(const std::string& path, const detail::StampRead& old)
{
    if (old.stamp.exists)
        return WriteNoteFile(path, {std::string_view(old.bytes)});
    return detail::RemoveFile(path);
}

LevelSaved Save(const StoreFolder& folder, const LevelToSave& level, const SettingsKeyWriter& writeKey)
{
    JournalApplied earlier = ApplyJournal(folder);
    if (earlier.outcome == JournalOutcome::Pending)
        return Result(SaveStage::NoteFileFailed,
                      "an earlier save" + (earlier.level.empty() ? std::string() : " of level " + earlier.level) +
                          " could not be finished (" + earlier.problem + "), and its journal " +
                          detail::JournalPath(folder) + " is kept until it can be");

    const std::string notePath = folder.FilePath(level.name);
    detail::StampRead old = detail::ReadNoteFileStamp(notePath);
    if (!old.ok)
        return Result(SaveStage::NoteFileFailed, old.error + " (the old notes could not be kept to fall back on)");

    std::vector<int64_t> lengths;
    lengths.reserve(level.texts.size());
    for (std::string_view text : level.texts)
        lengths.push_back(int64_t(text.size()));
    const std::string lengthKey = "ItemLenList" + level.name, childKey = "Children" + level.name;
    SaveJournal journal;
    journal.level = level.name;
    journal.lengths = FormatNumberList(lengths);
    journal.children = FormatNumberList(level.children);
    journal.nextFileNumber = level.nextFileNumber;
    journal.newFile = StampOf(level.texts);
    journal.oldLengths = ReadIndexValue(folder.IniPath(), lengthKey);
    journal.oldChildren = ReadIndexValue(folder.IniPath(), childKey);
    journal.oldFile = old.stamp;

    WriteResult written = detail::WriteJournalFile(folder, journal);
    if (!written.ok)
        return Result(SaveStage::NoteFileFailed, written.error);
    if (old.stamp.exists)
        detail::LinkBackup(folder, notePath); // without it the journal still works wherever keys can be written
    written = WriteNoteFile(notePath, level.texts);
    if (!written.ok) {
        // The old note file is in place and no key was touched: a journal
        // that cannot be removed now is dropped at the next start.
        detail::RemoveJournalFile(folder);
        return Result(SaveStage::NoteFileFailed, written.error);
    }

    const bool lengthsWritten = writeKey("Index", lengthKey, journal.lengths);
    const bool childrenWritten = writeKey("Index", childKey, journal.children);
    const bool counterWritten = writeKey("Settings", "NextFileNumber", detail::CounterText(level.nextFileNumber));
    if (lengthsWritten && childrenWritten && counterWritten) {
        // A journal left behind here finds every key in place and goes at
        // the next start.
        detail::RemoveJournalFile(folder);
        return Result(SaveStage::Saved);
    }

    // A key failed: back to the old state, the note file first, so that the
    // keys change only while the file they describe is in place.
    WriteResult restored = RestoreNoteFile(notePath, old);
    if (!restored.ok)
        return Result(SaveStage::UndoFailed, restored.error);
    if (lengthsWritten &&
        !detail::WriteSettingsValue(folder, "Index", lengthKey, detail::StoredListText(journal.oldLengths)))
        return Result(SaveStage::UndoFailed, "the key " + lengthKey + " could not be put back");
    if (childrenWritten &&
        !detail::WriteSettingsValue(folder, "Index", childKey, detail::StoredListText(journal.oldChildren)))
        return Result(SaveStage::UndoFailed, "the key " + childKey + " could not be put back");
    // The old state is whole again: a journal that cannot be removed now
    // describes it and goes at the next start.
    detail::RemoveJournalFile(folder);
    return Result(SaveStage::IndexFailed);
}

} // namespace

LevelSaved SaveLevelAtomically(const StoreFolder& folder, const LevelToSave& level, const SettingsKeyWriter& writeKey)
{
    try {
        return Save(folder, level, writeKey);
    } catch (const std::exception&) {
        return Result(SaveStage::NoteFileFailed, folder.FilePath(level.name) + ": not enough memory to save it");
    }
}

} // namespace stickpad::store
