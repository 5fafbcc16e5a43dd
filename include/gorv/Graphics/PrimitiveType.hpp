#pragma once

#include <cstdint>

namespace gorv {

// The kind of primitive a draw call assembles from its vertices.
enum class PrimitiveType : std::int32_t {
    Points = 0,
    LineStrip = 1,
    LineLoop = 2,
    Lines = 3,
    TriangleStrip = 4,
    TriangleFan = 5,
    Triangles = 6,
};

} // namespace gorv
