// Resources compiled into modules. Each object (the program, a library it
// links, a module opened by LoadLibrary) registers its table while it starts;
// the table's address tells which object it lies in. A module's resources are
// those of the object it opened; the program's are those of the executable,
// then those of the libraries it was linked with (all objects that did not
// start inside a LoadLibrary call).

#include "kernel/ascii.h"
#include "kernel/kernel_internal.h"
#include "platform/kernel.h"
#include "platform/resource_table.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
namespace {

struct RegisteredTable {
    const ResourceTable* table = nullptr;
    const void* base = nullptr;
    bool openedByLoader = false;
};

// Never destroyed: objects unregister from their static destructors, which
// may run after this library's own at the end of the process.
std::vector<RegisteredTable>& Tables()
{
    static auto* tables = new std::vector<RegisteredTable>;
    return *tables;
}

const void* BaseOfAddress(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

struct ResourceName {
    WORD id = 0;               // a number ("#8003" or a small integer in place of the pointer)
    std::string_view text;     // or a name
};

std::optional<ResourceName> ParseName(const char* name)
{
    if (!name)
        return std::nullopt;
    auto asNumber = reinterpret_cast<uintptr_t>(name);
    if (asNumber < 0x10000)
        return asNumber == 0 ? std::nullopt : std::optional(ResourceName{WORD(asNumber), {}});
    if (name[0] != '#')
        return ResourceName{0, name};
    unsigned long number = 0;
    const char* p = name + 1;
    if (!*p)
        return std::nullopt;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || number > 0xFFFF)
            return std::nullopt;
        number = number * 10 + unsigned(*p - '0');
    }
    if (number == 0 || number > 0xFFFF)
        return std::nullopt;
    return ResourceName{WORD(number), {}};
}

const ResourceEntry* FindInTable(const ResourceTable& table, WORD type, const ResourceName& name)
{
    for (DWORD i = 0; i < table.count; ++i) {
        const ResourceEntry& entry = table.entries[i];
        if (entry.type != type)
            continue;
        if (name.id != 0 ? entry.id == name.id
                         : entry.name && kernel::EqualsIgnoringCase(entry.name, name.text))
            return &entry;
    }
    return nullptr;
}

} // namespace

void RegisterResourceTable(const ResourceTable* table)
{
    if (!table)
        return;
    Tables().push_back({table, BaseOfAddress(table), kernel::IsLoadingModule()});
}

void UnregisterResourceTable(const ResourceTable* table)
{
    auto& tables = Tables();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [&](const RegisteredTable& entry) { return entry.table == table; }),
                 tables.end());
}

} // namespace platform

using namespace platform;

BOOL FindModuleResource(HINSTANCE module, WORD type, const char* name, ResourceData* out)
{
    auto parsed = ParseName(name);
    kernel::ModuleIdentity identity;
    if (!out || !parsed || !kernel::IdentifyModule(module, &identity))
        return FALSE;

    const ResourceEntry* found = nullptr;
    for (const RegisteredTable& table : Tables())
        if (!found && table.base == identity.base && (!identity.isProgram || !table.openedByLoader))
            found = FindInTable(*table.table, type, *parsed);
    if (!found && identity.isProgram)
        for (const RegisteredTable& table : Tables())
            if (!found && !table.openedByLoader)
                found = FindInTable(*table.table, type, *parsed);
    if (!found)
        return FALSE;
    out->bytes = found->bytes;
    out->size = found->size;
    return TRUE;
}

int GetModuleVersionString(HINSTANCE module, const char* entry, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    ResourceData block;
    if (!entry || !FindModuleResource(module, RT_VERSION, MakeIntResource(1), &block))
        return 0;
    // The block is `name=value` pairs, each ended by a NUL.
    std::string_view rest(reinterpret_cast<const char*>(block.bytes), block.size);
    while (!rest.empty()) {
        size_t end = rest.find('\0');
        std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        size_t equals = pair.find('=');
        if (equals == std::string_view::npos || !kernel::EqualsIgnoringCase(pair.substr(0, equals), entry))
            continue;
        std::string_view value = pair.substr(equals + 1);
        size_t count = std::min(value.size(), size_t(size - 1));
        std::memcpy(buffer, value.data(), count);
        buffer[count] = '\0';
        return int(count);
    }
    return 0;
}
