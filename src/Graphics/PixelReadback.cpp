/*
 * Allocates a checked byte buffer for RGBA pixels and fills it from the framebuffer; both steps
 * must be given the same size, since the read writes size.x x size.y x 4 bytes.
 */
#include "Graphics/PixelReadback.hpp"

#include <GL/glew.h>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace gorv::priv {

std::vector<unsigned char> rgbaBuffer(glm::ivec2 size) {
    constexpr std::int64_t MaxPixels = std::numeric_limits<std::int32_t>::max() / 4;
    // Multiplied in 64 bits, 65536 x 65536 is seen as 4294967296 and refused, where 32 bits would
    // wrap to 0. A zero side passes and gives an empty buffer.
    if (size.x < 0 || size.y < 0 || std::int64_t{size.x} * size.y > MaxPixels)
        throw std::length_error("Pixel buffer size out of range");
    return std::vector<unsigned char>(static_cast<std::size_t>(size.x) * size.y * 4);
}

void readRgbaPixels(glm::ivec2 size, std::vector<unsigned char>& pixels,
                    PixelStore::Alignment after) {
    // Must live until glReadPixels has run, as its destructor puts the old state back.
    const PixelStore store(PixelStore::Direction::Pack, 4, after);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

} // namespace gorv::priv
