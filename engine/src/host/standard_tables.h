#pragma once
// The host's standard properties and events: the names, types and paths
// that a 0xFFxx entry of a model's list stands for.

#include "engine/model_info.h"

namespace engine {

// Fills name and flags of a standard property entry; false for an id the
// host does not know.
bool DescribeStandardProperty(WORD id, PropertyInfo& out);
bool DescribeStandardEvent(WORD id, EventInfo& out);

} // namespace engine
