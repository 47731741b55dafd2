#pragma once
#pragma GCC visibility push(default)
// The process-wide slot through which the custom-control host publishes its
// entry: an array of service functions indexed by service number. The
// platform only keeps it; the host (the engine) fills it and the stubs that
// control libraries link (host/) read it. A library and the engine meet here
// because both link the one libplatform.so.

#include "platform/types.h"

using HostServiceProc = void (*)();

// Publishes `count` service slots (a slot may be null); null / 0 withdraws the
// entry. The array must stay valid until it is withdrawn or replaced.
void SetHostEntry(const HostServiceProc* services, WORD count);
// The published array and its length (null and 0 when there is none).
const HostServiceProc* GetHostEntry(WORD* count);
// Slot `number`, or null when the entry is shorter or the slot empty.
HostServiceProc GetHostService(WORD number);

// The published entry as SetHostEntry leaves it, for the stubs, which read a
// slot at every service call: reading it here costs no call into the
// platform. Only SetHostEntry writes it; everyone else only reads.
struct PublishedHostEntry {
    const HostServiceProc* services;
    WORD count; // 0 when no entry is published
};
extern PublishedHostEntry g_publishedHostEntry;

// Slot `number` of the published entry, as GetHostService answers it.
inline HostServiceProc PublishedHostService(WORD number)
{
    return number < g_publishedHostEntry.count ? g_publishedHostEntry.services[number] : nullptr;
}

#pragma GCC visibility pop
