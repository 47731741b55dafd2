#pragma once
// The MsgTapper model records that VBINITCC registers: one for hosts of
// version 2.00 and later, one for older hosts, with the property list (8
// entries: six of the host's standard properties, then "(About)" and
// HwndParam) and the event list (AfterDefProcess and MsgQueue) they share.

#include "host/model.h"

namespace msgtap {

const HostModel& MsgTapperModel();
const HostModel100& MsgTapperModel100();

} // namespace msgtap
