#pragma once
// The font a context draws with.

#include "gdi/font_cache.h"
#include "gdi/objects.h"

namespace platform::gdi {

struct SelectedFont {
    SizedFont* sized = nullptr; // never null for a live context
    const LOGFONT* logFont = nullptr;
};
SelectedFont FontOfDc(const DeviceContext& dc);

} // namespace platform::gdi
