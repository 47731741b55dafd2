#include "platform/host_slot.h"

namespace {

const HostServiceProc* g_services = nullptr;
WORD g_count = 0;

} // namespace

void SetHostEntry(const HostServiceProc* services, WORD count)
{
    g_services = services;
    g_count = services ? count : 0;
}

const HostServiceProc* GetHostEntry(WORD* count)
{
    if (count)
        *count = g_count;
    return g_services;
}

HostServiceProc GetHostService(WORD number)
{
    return number < g_count ? g_services[number] : nullptr;
}
