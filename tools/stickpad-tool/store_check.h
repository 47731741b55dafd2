#pragma once
// `check`: what is wrong with a store, level by level, read only. A store is
// whole when every level the tree reaches matches its index, every link leads
// to a level of its own, every level below the top starts with its back item
// leading to its parent, the counter for new levels is above every level in
// use and no save is left unfinished. Note files that no item reaches are
// listed apart: they lose nothing and do not make the store damaged.

#include "store_walk.h"

#include <vector>

namespace stickpad::tool {

struct CheckReport {
    std::vector<Finding> findings;
    std::vector<int32_t> orphans; // note files no level reaches, in ascending order
    bool Whole() const { return findings.empty(); }
};

// Whether the folder holds a store at all: a settings file or a note file
// of its top level.
bool HoldsStore(const store::StoreFolder& folder);

CheckReport CheckStore(const store::StoreFolder& folder);

// What is wrong with one number list ("" when every entry is a number):
// between the blanks only an optional minus and digits are allowed.
std::string BadListEntry(std::string_view list);

} // namespace stickpad::tool
