#pragma once

#include <cstdint>

namespace gorv {

// A factor of the blend function, applied to the source (the fragment) or the destination (the
// pixel already in the target).
enum class BlendFactor : std::int32_t {
    Zero = 0,
    One = 1,
    SrcColor = 2,
    OneMinusSrcColor = 3,
    DstColor = 4,
    OneMinusDstColor = 5,
    SrcAlpha = 6,
    OneMinusSrcAlpha = 7,
    DstAlpha = 8,
    OneMinusDstAlpha = 9,
};

// How the weighted source and destination are combined.
enum class BlendEquation : std::int32_t {
    Add = 0,             // source + destination
    Subtract = 1,        // source - destination
    ReverseSubtract = 2, // destination - source
};

// How a draw mixes its fragments into the target, separately for colour and alpha. The default
// is ordinary alpha blending: the source over the destination by the source's alpha.
struct BlendMode {
    BlendFactor colorSrcFactor = BlendFactor::SrcAlpha;
    BlendFactor colorDstFactor = BlendFactor::OneMinusSrcAlpha;
    BlendEquation colorEquation = BlendEquation::Add;
    BlendFactor alphaSrcFactor = BlendFactor::One;
    BlendFactor alphaDstFactor = BlendFactor::OneMinusSrcAlpha;
    BlendEquation alphaEquation = BlendEquation::Add;
};

} // namespace gorv
