// The repair of a store: a plan made in memory from what is on disk (the
// walk from the top with the mends decided as it goes), then the backup, then
// the mended levels written one by one through the store's atomic save.
//
// Sections: the plan (levels read, the walk, orphans, back items, what to
// write), the writing, and RepairStore, which puts the steps in order.

#include "store_repair.h"

#include "store_backup.h"
#include "store_check.h"

#include "store/running_copy.h"
#include "store/save_journal.h"

#include "engine/number_text.h"
#include "platform/kernel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <stdexcept>

namespace stickpad::tool {

using store::FileState;
using store::Item;
using store::StoreFolder;

namespace {

// Stops a repair before anything (more) is written; what says why.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// DisplayLine cuts the list at its first line break or after 200 bytes and turns control bytes
// into '?', so the result is for reading in a report and cannot serve to restore a stored value.
std::string Quoted(std::string_view list)
{
    return "\"" + DisplayLine(list) + "\"";
}

// Counts bytes, not characters, in item order: the texts "ab" and "cde" give 2 and 3. The result
// can be compared directly with a parsed ItemLenList.
std::vector<int64_t> Lengths(const std::vector<Item>& items)
{
    std::vector<int64_t> lengths;
    for (const Item& item : items)
        lengths.push_back(int64_t(item.text.size()));
    return lengths;
}

std::vector<int64_t> Children(const std::vector<Item>& items)
{
    std::vector<int64_t> children;
    for (const Item& item : items)
        children.push_back(item.child);
    return children;
}

// The texts are joined with nothing between them, so "ab" + "c" and "a" + "bc" give the same
// bytes. Whoever compares two levels must compare their lengths too, as LevelsToWrite does.
std::string Bytes(const std::vector<Item>& items)
{
    std::string bytes;
    for (const Item& item : items)
        bytes += item.text;
    return bytes;
}

// In the top level an item with this text is an ordinary item and its child is followed. Testing k
// first limits the look at items[0] to callers that are inside a loop over a list with items in
// it.
bool IsBackItem(const std::vector<Item>& items, size_t k, bool isTop)
{
    return k == 0 && !isTop && items[0].text == store::BackItemText;
}

std::string CounterText(const StoreFolder& folder)
{
    char buffer[256];
    int copied = GetPrivateProfileString("Settings", "NextFileNumber", "", buffer, int(sizeof buffer),
                                         folder.IniPath().c_str());
    std::string text(buffer, size_t(copied > 0 ? copied : 0));
    // Leading blanks must go because from_chars in CounterValue does not skip them. For a text of
    // blanks alone, find_first_not_of answers npos and the erase empties the string.
    text.erase(0, text.find_first_not_of(" \t"));
    return text;
}

// The counter as `check` reads it (its leading integer).
int64_t CounterValue(const StoreFolder& folder)
{
    const std::string text = CounterText(folder);
    int64_t value = 0;
    // from_chars stops at the first character that is not part of the integer, so "12x" gives 12
    // and "1e3" gives 1. With no leading integer, or one too large for 64 bits, value stays 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The counter never goes down, neither as `check` reads it nor as the
// program does (which takes "1e3" as 1000).
int64_t CounterFloor(const StoreFolder& folder)
{
    const double asProgram = engine::Val(CounterText(folder));
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined. An infinite value or NaN counts as 0. For "1e3" this side gives 1000 and
    // CounterValue gives 1, so the floor is 1000.
    const int64_t program = std::isfinite(asProgram) ? int64_t(std::clamp(std::trunc(asProgram), -2147483648.0,
                                                                          2147483647.0))
                                                     : 0;
    return std::max(CounterValue(folder), program);
}

// The note files that the walk did not reach, as `check` lists them.
std::vector<int32_t> Unreached(const StoreFolder& folder, const std::vector<int32_t>& parentOf)
{
    std::vector<int32_t> orphans;
    std::error_code error;
    for (const int32_t number : LevelFilesOnDisk(folder, error))
        if (parentOf[size_t(number)] < 0)
            orphans.push_back(number);
    // A folder that cannot be opened gives an empty list, which would look like a store without
    // orphans, so the error must be tested before the list is used.
    if (error)
        throw Refusal(folder.directory + ": cannot be listed (" + error.message() + ")");
    return orphans;
}

// --- The plan -------------------------------------------------------------------

struct LevelOnDisk {
    std::vector<Item> items; // as the program reads them
    // The raw index values, kept beside the items so that LevelsToWrite can tell a wrong list from
    // a changed item and quote the old value.
    std::string lengthList, childList;
};

struct LevelToWrite {
    int32_t number = 0;
    std::vector<Item> items;
    std::vector<std::string> changes; // what is mended in it, for the report once it is written
};

// Works out the mended tree in memory and writes nothing to disk. The calls have a fixed order:
// WalkFromTop, AdoptOrphans if wanted, MendBackItems once all parents are settled, then
// LevelsToWrite. What was read stays untouched in m_disk while m_planned holds the mended copies,
// and the difference between the two decides what is written. The folder is held by reference and
// must outlive the plan.
class RepairPlan {
public:
    RepairPlan(const StoreFolder& folder, int32_t top)
        : m_folder(folder), m_top(top),
          m_parentOf(size_t(store::HighestLevelNumber) + 1, -1)
    {
    }

    void WalkFromTop()
    {
        // Parent 0 marks the top as reached, so an ordinary item further down that names the top
        // level is dropped as a second way to it.
        Reach(m_top, 0);
        Walk();
    }

    // Needs the finished walk from the top: a level counts as an orphan only because that walk
    // left its parent at -1, and the top's planned items must already exist to be added to.
    void AdoptOrphans()
    {
        const std::vector<int32_t> orphans = Unreached(m_folder, m_parentOf);
        if (orphans.empty())
            return;
        const std::optional<int32_t> number = store::NewLevelNumber(m_folder, CounterFloor(m_folder));
        if (!number)
            throw Refusal("no level number is free for the level \"" + std::string(FoundNotesText) +
                          "\" that would hold the orphans");
        // Set before the new level is walked, because Walk compares with it to take that level's
        // items from m_planned. Load would look for it on disk, where it is not yet written.
        m_newLevel = *number;

        std::vector<bool> isOrphan(m_parentOf.size(), false);
        for (int32_t orphan : orphans)
            isOrphan[size_t(orphan)] = true;
        std::vector<bool> reachedByOrphan(m_parentOf.size(), false);
        for (int32_t orphan : orphans) {
            const std::vector<Item>& items = Load(orphan).items;
            // Back items are passed over, since they lead up: if 7 leads to 9 and the back item of
            // 9 leads to 7, only 9 counts as reached and 7 gets the item in the new level. An
            // orphan that names itself is not counted as reached by that either.
            for (size_t k = 0; k < items.size(); ++k)
                if (!IsBackItem(items, k, false) && store::IsLevelNumber(items[k].child) &&
                    items[k].child != orphan && isOrphan[size_t(items[k].child)])
                    reachedByOrphan[size_t(items[k].child)] = true;
        }

        // The top has been walked already, so the item added here is not seen by a walk; the new
        // level is queued by hand with Reach further down. The reference stays valid while
        // m_planned grows, because std::map does not move its elements.
        std::vector<Item>& top = m_planned[m_top];
        top.push_back(Item{std::string(FoundNotesText), m_newLevel});
        Note(m_top, "item " + std::to_string(top.size()) + " \"" + std::string(FoundNotesText) +
                        "\" added, leading to the new level " + std::to_string(m_newLevel));
        std::vector<Item>& found = m_planned[m_newLevel];
        // The back item must be the first one: only there does Walk recognize it and leave its
        // child alone. MendBackItems skips this level, so it is made complete here.
        found.push_back(Item{std::string(store::BackItemText), m_top});
        for (int32_t orphan : orphans)
            if (!reachedByOrphan[size_t(orphan)])
                found.push_back(Item{"Level " + std::to_string(orphan), orphan});
        Reach(m_newLevel, m_top);
        Walk();
        // Orphans that only reach each other in a ring: the lowest of each
        // ring gets an item of its own, and the walk takes in the rest.
        for (;;) {
            // Each pass reaches at least the level it names, so the loop ends. Say 5 leads to 8
            // and 8 back to 5 through ordinary items: 5 gets the item, the walk reaches 8 from it,
            // and the child 5 in level 8 is dropped as already reached.
            const std::vector<int32_t> left = Unreached(m_folder, m_parentOf);
            if (left.empty())
                break;
            m_planned[m_newLevel].push_back(Item{"Level " + std::to_string(left.front()), left.front()});
            Reach(left.front(), m_newLevel);
            Walk();
        }
        // Collected after the ring loop, so that the report line also names the levels added
        // there.
        std::string held;
        for (const Item& item : m_planned[m_newLevel])
            if (item.text != store::BackItemText)
                held += " " + std::to_string(item.child);
        Note(m_newLevel, "made as \"" + std::string(FoundNotesText) + "\", holding level(s)" + held);
    }

    // Every level below the top starts with its back item, leading to the
    // level that reaches it in the mended tree.
    void MendBackItems()
    {
        for (int32_t level : m_order) {
            if (level == m_top || level == m_newLevel)
                continue;
            const int32_t parent = m_parentOf[size_t(level)];
            std::vector<Item>& items = m_planned[level];
            const std::string to = "level " + std::to_string(parent);
            if (!items.empty() && items.front().text == store::BackItemText) {
                if (items.front().child != parent) {
                    Note(level, "back item led to level " + std::to_string(items.front().child) + ", now to " + to +
                                    ", which reaches this level");
                    items.front().child = parent;
                }
            } else {
                // Moves the other items down by one. The item numbers in the lines Walk has noted
                // were taken before this, so they count the items as they were on disk.
                items.insert(items.begin(), Item{std::string(store::BackItemText), parent});
                Note(level, "back item added, leading to " + to + ", which reaches this level");
            }
        }
    }

    // The levels whose files must change, the new level first (so that no
    // item leads to it before it is on disk), then in the walk's order.
    std::vector<LevelToWrite> LevelsToWrite()
    {
        std::vector<LevelToWrite> levels;
        if (m_newLevel != 0)
            levels.push_back({m_newLevel, m_planned[m_newLevel], m_notes[m_newLevel]});
        for (int32_t level : m_order) {
            // The new level was put in front already and has no entry in m_disk, so the at() below
            // would throw for it. Every other level in m_order was loaded by Walk.
            if (level == m_newLevel)
                continue;
            const LevelOnDisk& disk = m_disk.at(level);
            const std::vector<Item>& planned = m_planned[level];
            const std::vector<int64_t> storedLengths = store::ParseNumberList(disk.lengthList);
            const std::vector<int64_t> storedChildren = store::ParseNumberList(disk.childList);
            // The lines name what the lists themselves got wrong; a change
            // of an item (a child dropped, a back item added) has its own.
            const bool lengthsWrong =
                !BadListEntry(disk.lengthList).empty() || storedLengths != Lengths(disk.items);
            const bool childrenWrong =
                !BadListEntry(disk.childList).empty() || storedChildren != Children(disk.items);
            if (lengthsWrong)
                Note(level, "ItemLenList " + Quoted(disk.lengthList) + " fitted to the " +
                                std::to_string(Bytes(disk.items).size()) +
                                " bytes of the note file: " + Quoted(store::FormatNumberList(Lengths(planned))));
            if (childrenWrong)
                Note(level, "Children " + Quoted(disk.childList) + " fitted to the " + std::to_string(planned.size()) +
                                " items: " + Quoted(store::FormatNumberList(Children(planned))));
            // Both list flags count as well, so a list with a bad entry is rewritten even if its
            // parsed numbers happen to match. A level that matches in all of these is left out,
            // which keeps a whole store unwritten.
            const bool changed = Bytes(planned) != Bytes(disk.items) || storedLengths != Lengths(planned) ||
                                 storedChildren != Children(planned) || lengthsWrong || childrenWrong;
            if (changed)
                levels.push_back({level, planned, m_notes[level]});
        }
        return levels;
    }

    int32_t NewLevel() const { return m_newLevel; }
    std::vector<int32_t> Orphans() const { return Unreached(m_folder, m_parentOf); }

private:
    // Reads a level at most once and answers from m_disk after that. The references handed out
    // stay valid for the plan's life, because std::map keeps its elements in place and none are
    // removed.
    const LevelOnDisk& Load(int32_t level)
    {
        auto found = m_disk.find(level);
        if (found != m_disk.end())
            return found->second;
        const std::string name = std::to_string(level);
        store::LevelRead read = store::ReadLevel(m_folder, name);
        // A level read only in part must not enter the plan: writing it back would replace the
        // note file with the part that could be read.
        if (!read.complete)
            throw Refusal("level " + name + " cannot be read whole (" + read.error + ")");
        LevelOnDisk disk;
        disk.items = std::move(read.items);
        disk.lengthList = store::ReadIndexValue(m_folder.IniPath(), "ItemLenList" + name);
        disk.childList = store::ReadIndexValue(m_folder.IniPath(), "Children" + name);
        return m_disk.emplace(level, std::move(disk)).first->second;
    }

    void Note(int32_t level, std::string change) { m_notes[level].push_back(std::move(change)); }

    // Call it only for a level not reached yet. The parent is set when the level is queued, not
    // when it is walked, so a second item naming the same child is noticed even within the same
    // level.
    void Reach(int32_t level, int32_t parent)
    {
        m_parentOf[size_t(level)] = parent;
        m_queue.push_back(level);
    }

    // Empties the queue breadth-first, testing children in the same order as WalkTree, so the item
    // that keeps a level is the one `check` counts as first. It can be called again after further
    // Reach calls and goes on from the parents already set.
    void Walk()
    {
        while (!m_queue.empty()) {
            const int32_t level = m_queue.front();
            m_queue.pop_front();
            m_order.push_back(level);
            // A copy, so that children set to 0 here do not alter what m_disk says was read.
            std::vector<Item> items = level == m_newLevel ? m_planned[level] : Load(level).items;
            for (size_t k = 0; k < items.size(); ++k) {
                Item& item = items[k];
                if (IsBackItem(items, k, level == m_top) || item.child == 0)
                    continue;
                const std::string what = "item " + std::to_string(k + 1) + ": child " + std::to_string(item.child);
                // Must come first, since the next test uses the child as an index into m_parentOf.
                // Only the link is cut in these branches; the item's text stays.
                if (!store::IsLevelNumber(item.child)) {
                    Note(level, what + " dropped (not a level number)");
                    item.child = 0;
                } else if (m_parentOf[size_t(item.child)] >= 0) {
                    // With items 1 and 3 of a level both leading to 4, item 1 keeps its child and
                    // the child of item 3 becomes 0. A level that names itself ends here too.
                    Note(level, what + " dropped (that level is reached first by another item, which keeps it)");
                    item.child = 0;
                } else if (item.child != m_newLevel && LevelIsMissing(m_folder, item.child)) {
                    Note(level, what + " dropped (no such level: no note file, no index keys)");
                    item.child = 0;
                } else {
                    Reach(item.child, level);
                }
            }
            m_planned[level] = std::move(items);
        }
    }

    const StoreFolder& m_folder;
    int32_t m_top;
    std::vector<int32_t> m_parentOf; // -1: not reached; 0: the top
    std::deque<int32_t> m_queue;
    std::vector<int32_t> m_order; // levels in the order the walk reached them
    std::map<int32_t, LevelOnDisk> m_disk;
    std::map<int32_t, std::vector<Item>> m_planned;
    std::map<int32_t, std::vector<std::string>> m_notes;
    // 0 until AdoptOrphans makes a level, and so also the sign that there is none.
    int32_t m_newLevel = 0;
};

// --- Writing ----------------------------------------------------------------------

bool WriteKey(const StoreFolder& folder, std::string_view section, std::string_view key, const std::string& value)
{
    return WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(), value.c_str(),
                                     folder.IniPath().c_str()) != 0;
}

// A value of 12 becomes " 12" and -3 stays "-3". CounterText strips the blank again on reading.
std::string CounterKeyText(int64_t value)
{
    return (value >= 0 ? " " : "") + std::to_string(value);
}

// Returns only when the level is saved; every failed stage throws a Refusal, which ends the repair
// with the levels written before it left in place.
void WriteLevel(const StoreFolder& folder, const LevelToWrite& level, int64_t counter)
{
    store::LevelToSave save;
    save.name = std::to_string(level.number);
    for (const Item& item : level.items) {
        save.texts.push_back(item.text);
        save.children.push_back(item.child);
    }
    save.nextFileNumber = counter;
    const store::LevelSaved saved = store::SaveLevelAtomically(
        folder, save, [&](std::string_view section, std::string_view key, const std::string& value) {
            return WriteKey(folder, section, key, value);
        });
    switch (saved.stage) {
    case store::SaveStage::Saved:
        return;
    case store::SaveStage::NoteFileFailed:
        throw Refusal("level " + save.name + " could not be written, it is as it was (" + saved.error + ")");
    case store::SaveStage::IndexFailed:
        throw Refusal("the keys of level " + save.name + " could not be written; the level was put back as it was");
    case store::SaveStage::UndoFailed:
        throw Refusal("level " + save.name + " could not be written nor put back (" + saved.error +
                      "); its save journal finishes it at the next start or repair");
    }
}

// An empty answer means there is nothing to report, and Repair then adds no change for it.
std::string JournalLine(const store::JournalApplied& applied)
{
    const std::string level = applied.level.empty() ? "" : " of level " + applied.level;
    switch (applied.outcome) {
    case store::JournalOutcome::Completed:
        return "an unfinished save" + level + " was finished (its new note file was in place)";
    case store::JournalOutcome::Undone:
        return "an unfinished save" + level + " was undone (its new note file never arrived)";
    case store::JournalOutcome::Dropped:
        return "a save journal that was damaged or no longer matched its note file was removed" +
               (applied.problem.empty() ? std::string() : " (" + applied.problem + ")");
    default:
        return {};
    }
}

// Gives the lock back on every way out of Repair, including a Refusal. It must be made only after
// TakeLock has returned, or it would release a lock that was never taken.
class LockHeld {
public:
    ~LockHeld() { store::ReleaseRunningCopyLock(); }
};

void TakeLock(const StoreFolder& folder)
{
    switch (store::TakeRunningCopyLock(folder)) {
    case store::RunningCopyLock::Taken:
        return;
    case store::RunningCopyLock::HeldByOther:
        throw Refusal("Stick Pad (or another repair) is running on this folder; close it first, since it "
                      "would save over the repair");
    case store::RunningCopyLock::Unavailable:
        throw Refusal(folder.directory + ": cannot be opened to take the running-copy lock");
    }
}

// Filling report.backup is also how Repair knows that a backup exists, so that a run which settles
// a journal and then mends levels makes only one.
void BackUp(const StoreFolder& folder, RepairReport& report)
{
    const BackupMade backup = BackUpStore(folder);
    if (!backup.ok)
        throw Refusal("no backup could be made (" + backup.error + "), so nothing is repaired");
    report.backup = backup.folder;
    report.backupFiles = backup.files;
}

void Repair(const StoreFolder& folder, const RepairOptions& options, RepairReport& report)
{
    TakeLock(folder);
    LockHeld lock;
    // Reading keys from an unreadable file would give empty values, and levels with sound lists
    // would look as if they had none.
    if (store::ProbeFile(folder.IniPath()) == FileState::Unreadable)
        throw Refusal(folder.IniPath() + ": cannot be read, so no level's index can be told");
    std::string setting;
    const std::optional<int32_t> top = TopLevel(folder, setting);
    if (!top)
        throw Refusal("TopFile \"" + DisplayLine(setting) +
                      "\" is not a level number; set it to the top level's number");

    // An unfinished save is finished as the program's next start would
    // finish it, before anything is read: repaired keys would otherwise be
    // set back by the journal at that start.
    const bool journal = store::ProbeFile(folder.FilePath(store::JournalFileName)) != FileState::Missing;
    if (journal) {
        // Comes before ApplyJournal, which may already change the store, so the backup holds the
        // state before the repair's first change.
        BackUp(folder, report);
        const store::JournalApplied applied = store::ApplyJournal(folder);
        if (applied.outcome == store::JournalOutcome::Pending)
            throw Refusal("an unfinished save" + (applied.level.empty() ? "" : " of level " + applied.level) +
                          " could not be finished (" + applied.problem +
                          "); its journal is kept, and no repair is made over it");
        if (std::string line = JournalLine(applied); !line.empty())
            report.changes.push_back({0, line});
    }

    RepairPlan plan(folder, *top);
    plan.WalkFromTop();
    if (options.adoptOrphans)
        plan.AdoptOrphans();
    plan.MendBackItems();
    const std::vector<LevelToWrite> levels = plan.LevelsToWrite();
    const int64_t counterBefore = CounterValue(folder);
    // The new level is only planned at this point and is not on disk, so it has to be added to the
    // count by hand.
    const int32_t highestBefore = std::max(store::HighestLevelInUse(folder), plan.NewLevel());
    // The counter must be greater than the highest level: with 12 in use, a counter of 12 is too
    // low and 13 is enough. With no level in use there is nothing to compare.
    const bool counterLow = highestBefore > 0 && counterBefore <= highestBefore;

    if (!levels.empty() || counterLow) {
        if (report.backup.empty())
            BackUp(folder, report);
        // The counter is only ever raised: each save writes it, at least
        // as high as it was, and above the new level.
        const int64_t counter = std::max<int64_t>(CounterFloor(folder), plan.NewLevel() + 1);
        for (const LevelToWrite& level : levels) {
            WriteLevel(folder, level, counter);
            // Added only once WriteLevel has returned, so after a failure the report names just
            // the changes that reached the disk.
            for (const std::string& change : level.changes)
                report.changes.push_back({level.number, change});
        }
        // Dropped children may have freed numbers, so the levels in use are
        // counted again from what is on disk now.
        const int32_t highest = store::HighestLevelInUse(folder);
        // Writes the key only if the counter is still too low after the saves: with 40 as the
        // highest level and a counter of 40 it becomes 41.
        if (highest > 0 && CounterValue(folder) <= highest &&
            !WriteKey(folder, "Settings", "NextFileNumber",
                      CounterKeyText(std::max<int64_t>(CounterFloor(folder), int64_t(highest) + 1))))
            throw Refusal("NextFileNumber could not be written to " + folder.IniPath());
        // Read back from the settings instead of taken from the values computed above, so the
        // report tells what is stored now.
        const int64_t counterAfter = CounterValue(folder);
        if (counterAfter != counterBefore)
            report.changes.push_back({0, "NextFileNumber raised from " + std::to_string(counterBefore) + " to " +
                                             std::to_string(counterAfter) + ", above every level in use"});
    }
    // The plan's parents still hold after the writing, and the new level is among them, so its
    // fresh note file is not listed as an orphan.
    report.orphansLeft = plan.Orphans();
}

} // namespace

// The report is filled by reference, so the backup folder and the changes made before a failure
// are still in it when ok is false. Refusal must be caught first, since it is a std::exception too
// and would otherwise get the wording for unexpected failures.
RepairReport RepairStore(const StoreFolder& folder, const RepairOptions& options)
{
    RepairReport report;
    try {
        Repair(folder, options, report);
        report.ok = true;
    } catch (const Refusal& refusal) {
        report.error = refusal.what();
    } catch (const std::exception& failure) {
        report.error = std::string("the repair stopped: ") + failure.what();
    }
    return report;
}

} // namespace stickpad::tool
