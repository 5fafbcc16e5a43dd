#pragma once

#include <cstdint>

#include <gorv/System/PixelFormat.hpp>

namespace gorv::priv {

// The exact match of SDL's format value among the 37 known formats; Unknown for any other.
PixelFormat toPixelFormat(std::uint32_t sdlFormat);

// Bits 8 to 15 of SDL's format value, taken for every value.
constexpr std::int32_t bitsPerPixelOf(std::uint32_t sdlFormat) {
    return static_cast<std::int32_t>((sdlFormat >> 8) & 0xFFu);
}

} // namespace gorv::priv
