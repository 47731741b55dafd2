#pragma once
// The host services as a control library calls them: HostName(...) is the
// stub of service N, which calls slot N of the host entry that the engine
// publishes through the platform's process-wide slot (platform/host_slot.h).
// The list itself is host/service_list.h.

#include "host/control_messages.h"
#include "host/errors.h"
#include "host/model.h"
#include "host/picture.h"
#include "host/types.h"

// The library entries that the engine looks up by name (host/library.h).
using HostInitProc = BOOL (*)(WORD hostVersion, BOOL runtime);
using HostTermProc = void (*)();

constexpr WORD HOST_MODE_DESIGN = 1;
constexpr WORD HOST_MODE_RUN = 2;

// Service numbers.
enum HostServiceNumber : WORD {
#define HOST_SERVICE(number, name, result, params, args, absent) HOST_SVC_##name = number,
#include "host/service_list.h"
#undef HOST_SERVICE
};

// The highest service number + 1: the length of a full host entry. A
// version-1.00 host publishes HOST_SVC_Version entries (no service 47).
constexpr WORD HOST_SERVICE_COUNT = HOST_SVC_Version + 1;

// The type of each slot, HostServiceName.
#define HOST_SERVICE(number, name, result, params, args, absent) using HostService##name = result(*) params;
#include "host/service_list.h"
#undef HOST_SERVICE

// The stubs.
extern "C" {
#define HOST_SERVICE(number, name, result, params, args, absent) result Host##name params;
#include "host/service_list.h"
#undef HOST_SERVICE
}

// A 1.00 record registers through the same service.
inline BOOL HostRegisterModel(HINSTANCE instance, const HostModel100* model)
{
    return HostRegisterModel(instance, reinterpret_cast<const HostModel*>(model));
}
