#pragma once

#include <cmath>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <ostream>

#include <gorv/Graphics/Rect.hpp>

// Readable vectors and rectangles in test names and failure messages.
namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace glm

namespace gorv {
inline void PrintTo(const Rect<float>& r, std::ostream* os) {
    *os << ::testing::PrintToString(r.min) << "-" << ::testing::PrintToString(r.max);
}
} // namespace gorv

namespace gorv::test {

// Both components of actual lie within tolerance of expected; for EXPECT_TRUE.
inline ::testing::AssertionResult isNear(glm::vec2 actual, glm::vec2 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

} // namespace gorv::test
