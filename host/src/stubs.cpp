// The stub table: stub N calls slot N of the host entry published in the
// platform's slot. A stub whose slot is missing (no host, or a host whose
// table is shorter, such as a version-1.00 host without service 47) answers
// the list's "without the service" value instead of jumping nowhere. The
// slot is read straight from the published entry, with no call into the
// platform, since every service call of a library reads one.

#include "host/services.h"
#include "platform/host_slot.h"

#include <type_traits>

namespace {

template <typename Result, typename Value>
Result AnswerWithoutService(Value value)
{
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (std::is_pointer_v<Result>)
        return nullptr;
    else
        return static_cast<Result>(value);
}

} // namespace

#define HOST_SERVICE(number, name, result, params, args, absent)                                    \
    extern "C" result Host##name params                                                           \
    {                                                                                             \
        if (auto slot = reinterpret_cast<HostService##name>(PublishedHostService(number)))           \
            return slot args;                                                                     \
        return AnswerWithoutService<result>(absent);                                              \
    }
#include "host/service_list.h"
#undef HOST_SERVICE
