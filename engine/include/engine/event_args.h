#pragma once
// The parameters of one event as its handler gets them: cells by reference.
// Integer(i) is the 16-bit cell of parameter i (first parameter 0), Long(i) the
// pointer-wide cell; what the handler writes there is what the control (or
// the host, for its standard events) reads back after the handler returns.
// Asking for a parameter that the event does not have, or at the wrong
// type, is a run-time error.

#include "host/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EventInfo;

class EventArgs {
public:
    EventArgs(HCTL control, int eventIndex, const EventInfo& info, void* record);

    HCTL Control() const { return m_control; }
    int EventIndex() const { return m_eventIndex; }
    const std::string& EventName() const;
    int Count() const;
    // The parameter's name as the event's profile declares it ("" when it does not).
    const std::string& ParameterName(int i) const;

    int16_t& Integer(int i);
    intptr_t& Long(int i);
    int16_t& Integer(std::string_view name);
    intptr_t& Long(std::string_view name);

private:
    void* Cell(int i, uint8_t type) const;
    int IndexOf(std::string_view name) const;

    HCTL m_control;
    int m_eventIndex;
    const EventInfo& m_info;
    void* const* m_cells;
};

using EventHandler = std::function<void(EventArgs&)>;

} // namespace engine
