// Small services of the window manager: the beep and registered messages.

#include "backends/backend.h"
#include "core/subsystems.h"
#include "platform/user.h"
#include "user/windows/window_table.h"

#include <cctype>
#include <string>
#include <unordered_map>

namespace {

constexpr UINT FirstRegisteredMessage = 0xC000;

// Registered numbers stay the same for the life of the process, so a library
// that keeps one across a restart of the platform still matches.
struct RegisteredMessages {
    std::unordered_map<std::string, UINT> byName;
    UINT next = FirstRegisteredMessage;
};

RegisteredMessages& Registered()
{
    static RegisteredMessages table;
    return table;
}

} // namespace

void MessageBeep(UINT type)
{
    if (platform::user::WindowTableReady())
        platform::CurrentBackend().Beep(type);
}

UINT RegisterWindowMessage(const char* name)
{
    if (!name || !*name)
        return 0;
    std::string key(name);
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    auto& table = Registered();
    auto found = table.byName.find(key);
    if (found != table.byName.end())
        return found->second;
    if (table.next == 0xFFFF)
        return 0;
    UINT message = table.next++;
    table.byName.emplace(key, message);
    return message;
}
