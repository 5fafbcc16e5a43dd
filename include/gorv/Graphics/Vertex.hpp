#pragma once

#include <glm/vec2.hpp>

#include <gorv/Graphics/Color.hpp>

namespace gorv {

// One vertex of a draw call, handed to OpenGL as its 32 raw bytes: position at byte 0, colour
// at byte 8, texture coordinates at byte 24.
struct Vertex {
    // Before the draw's transform.
    glm::vec2 position{0.0f, 0.0f};
    // Opaque black unless set. The built-in shader multiplies the texture by it: white shows
    // the texture's own colours.
    Color color;
    // Normalised: (0, 0) and (1, 1) are opposite corners of the texture.
    glm::vec2 texCoords{0.0f, 0.0f};
};

} // namespace gorv
