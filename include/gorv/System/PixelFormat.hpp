#pragma once

namespace gorv {

// The pixel format of a display mode: 37 of SDL2's formats in SDL's declaration order, and
// Unknown for every other SDL value (SDL_PIXELFORMAT_BGR444 and SDL_PIXELFORMAT_EXTERNAL_OES
// among them). SDL's byte-order aliases read as the format they stand for.
enum class PixelFormat {
    Unknown = 0,
    Index1Lsb,
    Index1Msb,
    Index4Lsb,
    Index4Msb,
    Index8,
    Rgb332,
    Rgb444,
    Rgb555,
    Bgr555,
    Argb4444,
    Rgba4444,
    Abgr4444,
    Bgra4444,
    Argb1555,
    Rgba5551,
    Abgr1555,
    Bgra5551,
    Rgb565,
    Bgr565,
    Rgb24,
    Bgr24,
    Rgb888,
    Rgbx8888,
    Bgr888,
    Bgrx8888,
    Argb8888,
    Rgba8888,
    Abgr8888,
    Bgra8888,
    Argb2101010,
    Yv12,
    Iyuv,
    Yuy2,
    Uyvy,
    Yvyu,
    Nv12,
    Nv21,
};

} // namespace gorv
