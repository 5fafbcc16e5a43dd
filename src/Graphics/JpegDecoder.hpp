#pragma once

#include <vector>

namespace gorv::priv {

// Whether stb_image would read the data as JPEG: 0xFF, any number of fill bytes 0xFF, then 0xD8.
bool isJpeg(const unsigned char* data, int size);

// Decodes JPEG data held in memory to 8-bit RGBA with libjpeg, converting colour as stb_image
// does: grey spread to red, green and blue, Adobe CMYK and YCCK multiplied by their K, other
// four-channel files read as YCbCr without their fourth channel. On success `rgba` holds width x
// height x 4 bytes; on failure `reason` is libjpeg's message, valid until the thread's next
// decode.
bool decodeJpeg(const unsigned char* data, int size, int& width, int& height,
                std::vector<unsigned char>& rgba, const char*& reason);

} // namespace gorv::priv
