// The host entry: the services of host/service_list.h, implemented here over
// the running HostState and published through the platform's slot. A
// version-1.00 host publishes the table without its last slot (service 47).
//
// Every service is a boundary where a library calls the engine: nothing
// thrown inside goes back into the library; a service that fails answers
// the list's failure value.

#include "host_state.h"

#include "platform/host_slot.h"
#include "platform/user.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The failure value serves two cases that the library cannot tell apart: no engine is running, or
// the body threw. Result is named at each call because the failure literal, such as 0 or nullptr,
// would not give the right type.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body)
{
    HostState* host = HostState::Current();
    if (!host)
        return failure;
    try {
        return body(*host);
    } catch (...) {
        return failure;
    }
}

// Without a result there is nothing to report, so a missing engine or an exception simply leaves
// the call without effect.
template <typename Body>
void GuardedVoid(Body body)
{
    if (HostState* host = HostState::Current()) {
        try {
            body(*host);
        } catch (...) {
        }
    }
}

} // namespace

namespace services {

BOOL RegisterModel(HINSTANCE instance, const HostModel* model)
{
    return Guarded<BOOL>(FALSE, [&](HostState& host) { return host.RegisterModel(instance, model); });
}

void* InstanceData(HCTL control)
{
    return Guarded<void*>(nullptr, [&](HostState& host) -> void* {
        // Uses Find where the property services use FindLive, so an ended control whose record is
        // still held can reach its data. The pointer leads into the record and is no good once
        // that is freed.
        ControlRecord* record = host.Find(control);
        return record ? record->data.data() : nullptr;
    });
}

LONG DefControlProc(HCTL control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Guarded<LONG>(0, [&](HostState& host) {
        // The record is handed on as Find gives it and may be null; the window is passed beside
        // it.
        return host.DefControlProc(host.Find(control), hwnd, msg, wParam, lParam);
    });
}

// RaiseEvent is in events.cpp, beside the raising it calls.

ERR SetProperty(HCTL control, WORD index, intptr_t value)
{
    return Guarded<ERR>(HOST_ERR_INTERNAL, [&](HostState& host) -> ERR {
        ControlRecord* record = host.FindLive(control);
        // Calls SetRaw directly, so the value comes in raw form and errors are answered, not
        // thrown. The pending error text is not cleared here, so text set by a control survives a
        // nested call.
        return record ? host.SetRaw(*record, index, value) : HOST_ERR_NO_SUCH_CONTROL;
    });
}

// A string or picture read this way belongs to the library, which has to release it.
ERR GetProperty(HCTL control, WORD index, void* value)
{
    return Guarded<ERR>(HOST_ERR_INTERNAL, [&](HostState& host) -> ERR {
        ControlRecord* record = host.FindLive(control);
        return record ? host.GetRaw(*record, index, value) : HOST_ERR_NO_SUCH_CONTROL;
    });
}

HSZ CreateString(WORD, const char* text)
{
    return Guarded<HSZ>(0, [&](HostState& host) { return host.Strings().Create(text ? text : ""); });
}

void DestroyString(HSZ string)
{
    GuardedVoid([&](HostState& host) { host.Strings().Destroy(string); });
}

const char* StringText(HSZ string)
{
    // Failure answers an empty string, not null, so a library may read the result without testing
    // it.
    return Guarded<const char*>("", [&](HostState& host) { return host.Strings().Text(string); });
}

char* LockString(HSZ string)
{
    return Guarded<char*>(nullptr, [&](HostState& host) { return host.Strings().Lock(string); });
}

void UnlockString(HSZ string)
{
    GuardedVoid([&](HostState& host) { host.Strings().Unlock(string); });
}

HWND ControlWindow(HCTL control)
{
    return Guarded<HWND>(0, [&](HostState& host) -> HWND {
        ControlRecord* record = host.Find(control);
        return record ? record->hwnd : 0;
    });
}

ERR RecreateWindow(HCTL control)
{
    return Guarded<ERR>(HOST_ERR_INTERNAL, [&](HostState& host) -> ERR {
        ControlRecord* record = host.FindLive(control);
        return record ? host.RecreateWindow(*record) : HOST_ERR_NO_SUCH_CONTROL;
    });
}

LONG SendControlMessage(HCTL control, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Guarded<LONG>(0, [&](HostState& host) -> LONG {
        ControlRecord* record = host.Find(control);
        // Zero is the answer when there is no window, but the window may answer zero too.
        return record && record->hwnd ? SendMessage(record->hwnd, msg, wParam, lParam) : 0;
    });
}

WORD Mode()
{
    return Guarded<WORD>(0, [](HostState& host) { return host.Mode(); });
}

BOOL AcceptWindow(HWND hwnd)
{
    // The host goes unused, but Guarded still needs one, so the answer is FALSE for any window
    // while no engine runs.
    return Guarded<BOOL>(FALSE, [&](HostState&) { return hwnd != 0 && IsWindow(hwnd) ? TRUE : FALSE; });
}

ERR SetErrorText(ERR number, const char* text)
{
    GuardedVoid([&](HostState& host) { host.SetErrorText(number, text); });
    // The number is given back even if no engine took the text, so a control procedure can return
    // this call's result as its own error.
    return number;
}

WORD Version()
{
    return Guarded<WORD>(HOST_VERSION_100, [](HostState& host) { return host.Version(); });
}

} // namespace services

HostState* HostState::s_current = nullptr;

HostState::HostState(Engine& engine, EngineOptions options) : m_engine(engine), m_options(options)
{
    // The services find the host through one static pointer, so a second engine would take over
    // the first one's libraries; the process is stopped instead.
    if (s_current) {
        std::fprintf(stderr, "%s:%d: a second Engine while one is running\n", __FILE__, __LINE__);
        std::abort();
    }
    if (m_options.hostVersion < HOST_VERSION_100)
        m_options.hostVersion = HOST_VERSION_100;
    // Set before Publish, so a service reached through the table finds its host.
    s_current = this;
    Publish();
}

HostState::~HostState()
{
    // Walks a copy, since destroying controls runs library code that may change the list of
    // containers.
    for (ControlContainer* container : std::vector<ControlContainer*>(m_containers)) {
        DestroyControlsOf(*container);
        // The container may outlive the engine; its destructor and Find test for this null.
        container->m_engine = nullptr;
    }
    m_containers.clear();
    // Libraries are unloaded while the table and s_current still stand, so what they call on their
    // way out is still answered.
    UnloadAll();
    Withdraw();
    s_current = nullptr;
}

void HostState::Publish()
{
    // Slots start out null, so a number the service list does not define stays null.
    m_entry.assign(HOST_SERVICE_COUNT, nullptr);
// The static_cast makes the compiler check each function against its declared service type; the
// reinterpret_cast alone would accept a wrong signature.
#define HOST_SERVICE(number, name, result, params, args, absent)                                                 \
    m_entry[number] = reinterpret_cast<HostServiceProc>(static_cast<HostService##name>(&services::name));
#include "host/service_list.h"
#undef HOST_SERVICE
    // The count is one past the last slot published. Using the number of the Version service, 47,
    // as the count publishes slots 0 to 46 and leaves that service out.
    WORD count = Version() >= HOST_VERSION_200 ? HOST_SERVICE_COUNT : WORD(HOST_SVC_Version);
    SetHostEntry(m_entry.data(), count);
}

void HostState::Withdraw()
{
    WORD count = 0;
    // Clears the slot only if it still holds this table, so an entry set by someone else is left
    // in place. The test also relies on m_entry not being reallocated while it is published.
    if (GetHostEntry(&count) == m_entry.data())
        SetHostEntry(nullptr, 0);
}

} // namespace engine
