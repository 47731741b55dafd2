/*
 * Keeps one published table of host services, which SetHostEntry replaces and GetHostEntry hands
 * back.
 */
#include "platform/host_slot.h"

PublishedHostEntry g_publishedHostEntry = {nullptr, 0};

void SetHostEntry(const HostServiceProc* services, WORD count)
{
    g_publishedHostEntry.services = services;
    // A null table forces the count to 0.
    g_publishedHostEntry.count = services ? count : 0;
}

const HostServiceProc* GetHostEntry(WORD* count)
{
    if (count)
        *count = g_publishedHostEntry.count;
    return g_publishedHostEntry.services;
}

HostServiceProc GetHostService(WORD number) { return PublishedHostService(number); }
