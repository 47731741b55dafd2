#pragma once
// The steps that the atomic save and the finishing of a journal share:
// the journal file itself, the settings keys read and written without any
// message, and the stamp of a note file as it is on disk. Private to the store.

#include "store/save_journal.h"

#include <string>

namespace stickpad::store::detail {

std::string JournalPath(const StoreFolder& folder);

// Written whole through a temporary file and flushed, or not at all.
WriteResult WriteJournalFile(const StoreFolder& folder, const SaveJournal& journal);
// Removes a file (a missing one is no error), as a step that tests can fail.
WriteResult RemoveFile(const std::string& path);
// Removes the old note file's second name, then the journal.
WriteResult RemoveJournalFile(const StoreFolder& folder);

// The old note file's second name: made before the note file is replaced
// (false when the file system cannot link; the save goes on without it),
// and put back in the note file's place.
bool LinkBackup(const StoreFolder& folder, const std::string& notePath);
bool RestoreBackup(const StoreFolder& folder, const std::string& notePath);
std::string BackupPath(const StoreFolder& folder);

// A settings value read whole and trimmed ("" when missing).
std::string ReadSettingsValue(const StoreFolder& folder, const std::string& section, const std::string& key);
// Writes a key with no message; false when it failed.
bool WriteSettingsValue(const StoreFolder& folder, const std::string& section, const std::string& key,
                        const std::string& value);
// An index value as the program writes it: a blank before every number.
std::string StoredListText(std::string_view trimmed);
// A counter as the program writes it (" 6", "-1").
std::string CounterText(int64_t value);

struct StampRead {
    bool ok = false; // false: the file is there but could not be read
    NoteFileStamp stamp;
    std::string bytes;
    std::string error;
};
StampRead ReadNoteFileStamp(const std::string& path);

} // namespace stickpad::store::detail
