#pragma once
// The list methods the host offers on RowPick: add-item (1) and remove-item
// (2). wParam is the method number and lParam points to the argument block
// (HostMethodArgs entries; entry 0 the count). Other method numbers go to the
// host's default control procedure.

#include "list_requests.h"

namespace rowpick {

LONG RunMethod(const Request& request);

} // namespace rowpick
