#pragma once
// Moved to the public headers (the engine and control libraries draw with it).
#include "platform/classic_painter.h"
