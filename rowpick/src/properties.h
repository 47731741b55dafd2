#pragma once
// The get-property and set-property requests of RowPick, by property index.
// Each answers 0 or an error number, which the host raises in the program;
// a request for a property the control does not handle itself (the host's
// standard properties, and those the host reads from the instance data)
// goes to the host's default control procedure.

#include "list_requests.h"

namespace rowpick {

// lParam points to the value cell (intptr_t), or to a HostArrayRequest for
// an array property.
LONG GetProperty(const Request& request);
// lParam is the value (a string as a pointer to its text), or points to a
// HostArrayRequest for an array property.
LONG SetProperty(const Request& request);

} // namespace rowpick
