#pragma once
// The RowPick model record that VBINITCC registers, with its property list
// (38 entries: the host's 23 standard properties, then the control's own 15)
// and its event list (Click and DblClick of its own, then 10 standard events).

#include "host/model.h"

namespace rowpick {

const HostModel100& RowPickModel();

} // namespace rowpick
