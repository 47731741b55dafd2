#pragma once
// The SSCommand model record that VBINITCC registers: a 3-D push button
// that takes the focus, with the host's standard properties a button needs
// and its own Caption and Picture, and its own Click beside the standard
// focus, key and mouse events.

#include "host/model.h"

namespace threed {

const HostModel100& SSCommandModel();

} // namespace threed
