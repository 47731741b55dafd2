#pragma once
// Saving a level atomically across its two files, and finishing a save that
// a crash cut short.
//
// A level lives in its note file and in its index keys in stickpad.ini,
// which cannot be replaced together. Before either is touched, a save writes
// the journal `.stickpad.journal` in the store's folder: the level, its new
// index values and NextFileNumber, a stamp (size and checksum) of the new
// note file, and the old index values with a stamp of the old note file.
// The note file is then replaced, the keys written, and the journal removed.
//
// Whatever point a crash stops at, the note file on disk is either the old
// one or the new one, and the index keys are only ever changed while it is
// the new one (or, while a failed save is undone, put back to the old values
// once the old file is back). So the journal can always finish the job: the
// note file's stamp says which state it belongs to, and the keys are made to
// match it. NextFileNumber is only ever raised.
//
// The journal's name starts with a dot, like every file of ours beside the
// notes, so it can never be taken for a level (levels are digits only).

#include "store/note_store.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickpad::store {

inline constexpr std::string_view JournalFileName = ".stickpad.journal";
// A second name for the old note file, kept while its journal is: when the
// settings file cannot be written at the next start, the old file goes back
// in place of the new one and the level is whole as before the save.
inline constexpr std::string_view JournalBackupName = ".stickpad.journal.old";

// What identifies the bytes of a note file without keeping them.
struct NoteFileStamp {
    bool exists = false; // false: there was no note file
    uint64_t size = 0;
    uint64_t checksum = 0; // 64-bit FNV-1a of the bytes

    friend bool operator==(const NoteFileStamp&, const NoteFileStamp&) = default;
};

NoteFileStamp StampOf(std::string_view bytes);
// The stamp of the texts written one after the other, as a note file holds them.
NoteFileStamp StampOf(const std::vector<std::string_view>& texts);

struct SaveJournal {
    std::string level; // a valid level file name
    std::string lengths, children; // the new index values, as written (" 3 4 0")
    int64_t nextFileNumber = 0;
    NoteFileStamp newFile;
    std::string oldLengths, oldChildren; // the index values before the save, trimmed
    NoteFileStamp oldFile;

    friend bool operator==(const SaveJournal&, const SaveJournal&) = default;
};

// The journal as text: one "Name value" line per field in a fixed order and
// a last line with the checksum of all before it, so that a damaged or cut
// journal is never applied.
std::string FormatJournal(const SaveJournal& journal);
// Nothing when the text is not a whole, undamaged journal naming a level.
std::optional<SaveJournal> ParseJournal(std::string_view text);

// --- Finishing an unfinished save -------------------------------------------
enum class JournalOutcome {
    None,      // no journal: nothing was unfinished
    Completed, // the new note file was in place: the level is now as after the save
    Undone,    // the new note file never arrived: the level is as before the save
    Dropped,   // a journal that was damaged or no longer matches its note file was removed
    Pending,   // the journal could not be applied (or removed); it is kept, nothing was written over it
};

struct JournalApplied {
    JournalOutcome outcome = JournalOutcome::None;
    std::string level; // the journal's level, when it could be read
    std::string problem; // what failed, for the user (Pending and Dropped)
};

// Applies the folder's journal, if any: the index keys are made to match the
// note file on disk (new keys and NextFileNumber when it is the new file, the
// old keys when it is the old one), then the journal is removed. Keys that
// already hold the wanted value are not written, so a journal of a save that
// never started changing anything is dropped even where nothing may be written.
// When the new keys cannot be written but every key still holds its old value,
// the old note file's second name takes its place again (Undone).
JournalApplied ApplyJournal(const StoreFolder& folder);

// Removes the temporary files `.NAME.~XXXXXX` that writers of an earlier run
// left in the folder when they were killed mid-write, and nothing else (only
// regular files of exactly that pattern, not in sub-folders). Answers how many
// went.
int SweepTemporaryFiles(const StoreFolder& folder);

// --- Saving a level ---------------------------------------------------------
struct LevelToSave {
    std::string name; // a valid level file name
    std::vector<std::string_view> texts;
    std::vector<int64_t> children;
    int64_t nextFileNumber = 0;
};

// Writes one settings key; false when it failed (the writer tells the user).
using SettingsKeyWriter =
    std::function<bool(std::string_view section, std::string_view key, const std::string& value)>;

enum class SaveStage {
    Saved,          // note file and every key written
    NoteFileFailed, // nothing of the level was changed on disk (error says why)
    IndexFailed,    // a key failed; the old note file and keys were put back
    UndoFailed,     // a key failed and the old state could not be put back whole:
                    // the journal is kept and finishes the job later (error says why)
};

struct LevelSaved {
    SaveStage stage = SaveStage::Saved;
    std::string error;
};

// Saves a level as one step: an unfinished earlier save is applied first (a
// journal that stays pending stops the save before anything is written);
// then the journal, the note file, and through `writeKey` ItemLenList<name>,
// Children<name> and NextFileNumber, each tried even when one before failed.
LevelSaved SaveLevelAtomically(const StoreFolder& folder, const LevelToSave& level, const SettingsKeyWriter& writeKey);

} // namespace stickpad::store
