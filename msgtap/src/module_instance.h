#pragma once
// The module instance handle that the start-up routine keeps: the model is
// registered under it, bitmap 8003 and the version block are found through it.

#include "platform/types.h"

namespace msgtap {

HINSTANCE ModuleInstance();

} // namespace msgtap
