#pragma once
// PNG data decoded with libpng, for icon entries stored as PNG.

#include "platform/types.h" // first: the surface header needs size_t

#include "core/surface.h"

#include <optional>

namespace platform::gdi {

bool IsPngData(const BYTE* data, size_t size);
// Straight-alpha pixels; nothing for data that is not a whole PNG image.
std::optional<Surface> DecodePng(const BYTE* data, size_t size);

} // namespace platform::gdi
