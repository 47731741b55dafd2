#pragma once
// `search`: every item of the tree whose text holds a given text, without
// regard to ASCII case, with the path of item texts that leads to it.

#include "store_walk.h"

#include <string>
#include <vector>

namespace stickpad::tool {

// One line per item found: the first lines of the items from the top down to
// the item itself, " > " between them.
std::vector<std::string> SearchStore(const store::StoreFolder& folder, std::string_view text);

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

} // namespace stickpad::tool
