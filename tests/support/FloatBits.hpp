#pragma once

#include <cstdint>
#include <cstring>

namespace gorv::test {

// The IEEE single-precision bit pattern of a float and back, for exact comparisons.
inline std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatOfBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace gorv::test
