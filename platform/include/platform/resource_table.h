#pragma once
#pragma GCC visibility push(default)
// The table of resources that our resource compiler writes into a module (or
// into the program) and registers with the platform from a static
// constructor. The platform tells which module a table belongs to from the
// table's own address, so a module exports nothing for its resources.

#include "platform/types.h"

namespace platform {

struct ResourceEntry {
    WORD type = 0;              // RT_BITMAP, RT_GROUP_ICON, RT_RCDATA, RT_VERSION, ...
    WORD id = 0;                // the resource's number; 0 when it has a name
    const char* name = nullptr; // the resource's name; nullptr when it has a number
    const BYTE* bytes = nullptr;
    DWORD size = 0;
};

struct ResourceTable {
    const ResourceEntry* entries = nullptr;
    DWORD count = 0;
};

// The table must stay where it is until it is unregistered (static storage
// of the object that holds it).
void RegisterResourceTable(const ResourceTable* table);
void UnregisterResourceTable(const ResourceTable* table);

} // namespace platform

#pragma GCC visibility pop
