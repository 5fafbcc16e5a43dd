#pragma once

#include <cstdint>

#include <gorv/System/PixelFormat.hpp>

namespace gorv {

// One display mode as SDL reports it, read once at construction.
struct DisplayMode {
    // Asks SDL for the mode. A mode SDL rejects (an index outside its list, or a display it
    // does not know) keeps the two indices and reads as zeros with format Unknown.
    DisplayMode(int displayIndex, int modeIndex);

    std::int32_t displayIndex;
    // The position in SDL's list of modes for the display.
    std::int32_t modeIndex;
    std::int32_t width;
    std::int32_t height;
    // Bits 8 to 15 of SDL's format value, SDL's bits-per-pixel field, whether or not the
    // format is known: a four-character code gives one of its characters.
    std::int32_t bitsPerPixel;
    // In hertz; 0 when SDL does not know it.
    std::int32_t refreshRate;
    PixelFormat format;
};

} // namespace gorv
