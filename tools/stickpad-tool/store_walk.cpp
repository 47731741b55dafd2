// The breadth-first walk over a store's levels. Each level is visited at most
// once (a table of 32767 flags), so the walk ends whatever the index holds.

#include "store_walk.h"

#include "platform/kernel.h"

#include <algorithm>
#include <deque>
#include <filesystem>

namespace stickpad::tool {

using store::StoreFolder;

std::vector<int32_t> LevelFilesOnDisk(const StoreFolder& folder, std::error_code& error)
{
    std::vector<int32_t> levels;
    for (const auto& entry : std::filesystem::directory_iterator(folder.directory, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<std::string> level = store::LevelFileName(name);
        // A separate error code, so that an entry whose type cannot be read is skipped without
        // overwriting why the folder itself could not be listed.
        std::error_code ignored;
        if (level && *level == name && entry.is_regular_file(ignored))
            levels.push_back(int32_t(std::stoi(name)));
    }
    // Directory order is not specified. The repair relies on ascending numbers when it takes the
    // front of its orphans as the lowest.
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A note file that exists but cannot be read does not count as missing, nor does a level with only
// one of its two keys. Such a level is still reached by the walk, and a link to it is kept.
bool LevelIsMissing(const StoreFolder& folder, int32_t level)
{
    const std::string name = std::to_string(level);
    if (store::ProbeFile(folder.FilePath(name)) != store::FileState::Missing)
        return false;
    const std::string ini = folder.IniPath();
    return store::ReadIndexValue(ini, "ItemLenList" + name).empty() &&
           store::ReadIndexValue(ini, "Children" + name).empty();
}

// `setting` gets the stored text even when no level is answered, so that a caller can quote the
// bad value.
std::optional<int32_t> TopLevel(const StoreFolder& folder, std::string& setting)
{
    char buffer[256];
    int copied = GetPrivateProfileString("Settings", "TopFile", "1", buffer, int(sizeof buffer),
                                         folder.IniPath().c_str());
    setting.assign(buffer, size_t(copied > 0 ? copied : 0));
    const std::optional<std::string> name = store::LevelFileName(setting);
    if (!name)
        return std::nullopt;
    return int32_t(std::stoi(*name));
}

std::string DisplayLine(std::string_view text)
{
    // Cut to a line's worth: the path of every level queued holds a copy of
    // each line above it, so a huge first line must not be copied whole.
    constexpr size_t LongestLine = 200;
    // With no line break find_first_of answers npos, the largest size_t, and the minimum falls
    // back to the text's size. A first line of 250 bytes gives 200 bytes and "...", one of exactly
    // 200 stays whole.
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string line(text.substr(0, std::min(end, LongestLine)));
    if (end > LongestLine)
        line += "...";
    for (char& c : line)
        if ((unsigned char)c < 0x20 || c == 0x7f)
            c = '?';
    return line;
}

// One entry more than the highest level number, so a level's number is its index and entry 0 stays
// unused.
ReachedPaths::ReachedPaths()
    : m_from(size_t(store::HighestLevelNumber) + 1, 0), m_line(size_t(store::HighestLevelNumber) + 1)
{
}

// `from` must itself have been reached before: PathTo follows these entries upwards and ends only
// at a level whose entry is 0.
void ReachedPaths::Reach(int32_t level, int32_t from, std::string line)
{
    m_from[size_t(level)] = from;
    m_line[size_t(level)] = std::move(line);
}

std::vector<std::string> ReachedPaths::PathTo(int32_t level, size_t limit, size_t* depth) const
{
    // Every level is reached once, from a level reached before it, so the
    // steps up end at the top within 32767 steps.
    std::vector<std::string> steps;
    size_t count = 0;
    // Goes from the level upwards, so the steps nearest to it are the ones kept, while count goes
    // on to the top. With five steps and a limit of 3 it collects the fifth, fourth and third,
    // returns them as third to fifth, and sets depth to 5. The top itself has an empty path.
    for (int32_t at = level; m_from[size_t(at)] != 0; at = m_from[size_t(at)], ++count)
        if (steps.size() < limit)
            steps.push_back(m_line[size_t(at)]);
    if (depth)
        *depth = count;
    return {steps.rbegin(), steps.rend()};
}

namespace {

// Fills in only what comes from disk; the parent, links and paths are left to WalkTree. The result
// of reading the note file is kept without a test, so a visitor that cares about a failed read
// must look at it.
LevelVisit ReadVisit(const StoreFolder& folder, int32_t number)
{
    LevelVisit visit;
    visit.number = number;
    const std::string name = std::to_string(number);
    const std::string ini = folder.IniPath();
    visit.lengthList = store::ReadIndexValue(ini, "ItemLenList" + name);
    visit.childList = store::ReadIndexValue(ini, "Children" + name);
    visit.note = store::ReadNoteFile(folder.FilePath(name));
    visit.items = store::SplitLevel(visit.note.bytes, store::ParseNumberList(visit.lengthList),
                                    store::ParseNumberList(visit.childList));
    return visit;
}

} // namespace

// `top` must be a level number, since it is used as an index at once. The visitor is called after
// all items of the level are judged, so its links are complete by then.
std::vector<Finding> WalkTree(const StoreFolder& folder, int32_t top, const LevelVisitor& visit,
                              std::vector<bool>& reached)
{
    std::vector<Finding> findings;
    reached.assign(size_t(store::HighestLevelNumber) + 1, false);
    ReachedPaths paths;
    std::deque<int32_t> queue{top};
    reached[size_t(top)] = true;
    while (!queue.empty()) {
        const int32_t number = queue.front();
        queue.pop_front();
        LevelVisit level = ReadVisit(folder, number);
        level.isTop = number == top;
        // Points to a local of this function, so a visitor that keeps a copy of the visit must not
        // ask it for a path later.
        level.paths = &paths;
        level.parent = number == top ? 0 : paths.Parent(number);
        level.links.assign(level.items.size(), 0);
        for (size_t k = 0; k < level.items.size(); ++k) {
            const store::Item& item = level.items[k];
            if (k == 0 && !level.isTop && item.text == store::BackItemText)
                continue; // leads up to the parent by design
            if (item.child == 0)
                continue;
            const std::string where = "item " + std::to_string(k + 1) + " ";
            // Tested before the child is used as an index into `reached`, which has room for level
            // numbers only.
            if (!store::IsLevelNumber(item.child)) {
                findings.push_back({level.number, where + "has child " + std::to_string(item.child) +
                                                      ", not a level number"});
            } else if (reached[size_t(item.child)]) {
                findings.push_back({level.number, where + "points to level " + std::to_string(item.child) +
                                                      ", already reached by another item"});
            } else if (LevelIsMissing(folder, item.child)) {
                findings.push_back({level.number, where + "points to missing level " +
                                                      std::to_string(item.child) +
                                                      " (no note file, no index keys)"});
            } else {
                // Marked when queued, not when visited, so two items naming the same level cannot
                // both queue it.
                reached[size_t(item.child)] = true;
                level.links[k] = item.child;
                paths.Reach(item.child, level.number, DisplayLine(item.text));
                queue.push_back(item.child);
            }
        }
        visit(level);
    }
    return findings;
}

} // namespace stickpad::tool
