#pragma once

#include <vector>

namespace gorv::priv {

// The bytes of one decoded pixel: red, green, blue and alpha.
inline constexpr int Rgba = 4;

// Decodes an encoded image held in memory to 8-bit RGBA: JPEG with libjpeg, whose memory faults
// stb_image 2.27 cannot be kept from, everything else with stb_image, steering clear of the
// inputs on which it reads past its buffers or never returns. On success `rgba` holds width x
// height x 4 bytes; on failure `reason` is the decoder's failure text, or the text stb gives for
// the like fault.
bool decodeRgba(const unsigned char* data, int size, int& width, int& height,
                std::vector<unsigned char>& rgba, const char*& reason);

} // namespace gorv::priv
