#pragma once

#include <cstdint>
#include <vector>

namespace gorv::test {

// One stereo sample frame as the mixer writes it.
struct Frame {
    std::int16_t left = 0;
    std::int16_t right = 0;
    friend bool operator==(const Frame& a, const Frame& b) {
        return a.left == b.left && a.right == b.right;
    }
};
using Frames = std::vector<Frame>;

// The sample formats of the WAV files written here, all stereo at the mixer's rate.
enum class WavFormat { Unsigned8, Signed16, Signed24, Signed32, Float32, ALaw, MuLaw };

// A WAV image of `frames`. In Signed16, loading it only swaps the bytes, so the mixer plays
// exactly these frames; the other formats hold them as closely as their samples can.
std::vector<std::uint8_t> wavFile(const Frames& frames, WavFormat format = WavFormat::Signed16);

} // namespace gorv::test
