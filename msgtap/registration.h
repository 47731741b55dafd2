#pragma once
// The MsgTapper model: the two model records (one for hosts of version 2.00
// and later, one for older hosts), the property list and the event list they
// share, and the choice between the records by host version.

#include "host/model.h"

namespace msgtap {

extern const HostModel Model200;
extern const HostModel100 Model100;

// Registers the record suited to `hostVersion` with the host (service 0) and
// answers the service's answer unchanged: nonzero when the model is known.
BOOL RegisterModelForHost(HINSTANCE instance, WORD hostVersion);

} // namespace msgtap
