#pragma once

#include <vector>

namespace gorv::bench {

constexpr int PictureSide = 1024;

using Bytes = std::vector<unsigned char>;

// A 1024 by 1024 RGBA picture of smooth gradients with a little noise, so that it compresses
// about as a photograph does rather than to almost nothing.
Bytes picture();

// That picture as a PNG file, made once.
const Bytes& pngFile();

} // namespace gorv::bench
