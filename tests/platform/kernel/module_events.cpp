/*
 * Keeps one list of events for the whole process: loaded modules append to it through the exported
 * KernelTestRecord, and the tests read, count and clear it.
 */
#include "module_events.h"

#include <algorithm>

namespace kerneltest {

std::vector<ModuleEvent>& ModuleEvents()
{
    static std::vector<ModuleEvent> events;
    return events;
}

int CountEvents(const std::string& event)
{
    return int(std::count_if(ModuleEvents().begin(), ModuleEvents().end(),
                             [&](const ModuleEvent& e) { return e.first == event; }));
}

} // namespace kerneltest

extern "C" __attribute__((visibility("default"))) void KernelTestRecord(const char* event, int value)
{
    kerneltest::ModuleEvents().emplace_back(event, value);
}
