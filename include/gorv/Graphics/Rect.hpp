#pragma once

#include <glm/vec2.hpp>

namespace gorv {

// An axis-aligned rectangle given by two corners: Rect<int> for pixels and display bounds,
// Rect<float> for world and normalised rectangles. Nothing keeps min below and left of max.
template <typename T> struct Rect {
    glm::vec<2, T> min;
    glm::vec<2, T> max;
};

} // namespace gorv
