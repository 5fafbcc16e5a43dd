#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "Graphics/PixelStore.hpp"

namespace gorv::priv {

// Zero bytes for size.x x size.y RGBA pixels. A negative size, or more bytes than a signed
// 32-bit count holds, throws std::length_error.
std::vector<unsigned char> rgbaBuffer(glm::ivec2 size);

// Reads the bound read framebuffer from (0, 0) at size as RGBA into pixels, bottom row first,
// with the pack state set for tightly packed rows (alignment 4). The caller's pack state comes
// back afterwards, its alignment too when `after` is Restored.
void readRgbaPixels(glm::ivec2 size, std::vector<unsigned char>& pixels,
                    PixelStore::Alignment after);

} // namespace gorv::priv
