#pragma once
// The walk over a store's tree of levels that both commands share: from the
// top level, breadth-first through each level's child numbers, visiting every
// level once. The back item (the first item of a level below the top, whose
// child is the parent) leads up by design and is never followed. Items that
// point nowhere sensible are reported, never followed, so a damaged index
// cannot make the walk loop or leave the store's folder.

#include "store/note_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace stickpad::tool {

// One thing wrong with the store; level 0 when it concerns the whole store.
struct Finding {
    int32_t level = 0;
    std::string what;
};

// How the walk reached each level: the level and the item line it came from.
// A level's path is made from it only when asked for: copying every path
// above each level would cost the square of the depth in a deep tree.
class ReachedPaths {
public:
    ReachedPaths();
    void Reach(int32_t level, int32_t from, std::string line);
    int32_t Parent(int32_t level) const { return m_from[size_t(level)]; }
    // The first lines of the items from the top down to `level`, only the
    // last `limit` of them when there are more; `depth` gets how many there are.
    std::vector<std::string> PathTo(int32_t level, size_t limit, size_t* depth = nullptr) const;

private:
    std::vector<int32_t> m_from;     // by level: the level whose item led here, 0 for the top
    std::vector<std::string> m_line; // by level: that item's first line
};

// A level as the walk reached it, with everything read from disk.
struct LevelVisit {
    int32_t number = 0;
    bool isTop = false;
    int32_t parent = 0;                // the level whose item reached this one (0 for the top)
    std::string lengthList, childList; // the index values as stored
    store::FileRead note;              // the note file (bytes kept)
    std::vector<store::Item> items;    // the note file split by the lists
    std::vector<int32_t> links;        // per item: the level the walk went on to from it, else 0
    const ReachedPaths* paths = nullptr; // the walk's, valid during the visit only

    // The first lines of the items that lead here from the top (the last
    // `limit` of them); `depth` gets how many there are in all.
    std::vector<std::string> Path(size_t limit = SIZE_MAX, size_t* depth = nullptr) const
    {
        return paths->PathTo(number, limit, depth);
    }
};

using LevelVisitor = std::function<void(const LevelVisit&)>;

// The numbers of the note files in the store's folder, in order: the regular
// files named as the program names levels. Dot files (journal, lock,
// temporary files) and other names are never levels. `error` gets why the
// folder could not be listed whole.
std::vector<int32_t> LevelFilesOnDisk(const store::StoreFolder& folder, std::error_code& error);

// Whether the level has neither a note file nor index keys.
bool LevelIsMissing(const store::StoreFolder& folder, int32_t level);

// The top level's number from the settings (TopFile, "1" when unset);
// nothing when the setting does not name a level.
std::optional<int32_t> TopLevel(const store::StoreFolder& folder, std::string& setting);

// Walks the tree from `top`, calling `visit` for each level reached, and
// answers what is wrong with the links between levels: items whose child is
// not a level number, points to a missing level, or to a level that another
// item reached first. `reached` gets every level visited.
std::vector<Finding> WalkTree(const store::StoreFolder& folder, int32_t top, const LevelVisitor& visit,
                              std::vector<bool>& reached);

// The first line of an item text, cut after 200 bytes ("..." then), with
// control bytes shown as '?', so that bytes from a hostile file never reach
// a terminal as commands.
std::string DisplayLine(std::string_view text);

} // namespace stickpad::tool
