/*
 * Translates SDL's pixel format values into the framework's enumeration by searching a fixed
 * table. Display modes pass through here when they are constructed, so the numbers of SDL stay out
 * of the public type.
 */
#include "System/PixelFormatTable.hpp"

#include <SDL.h>

#include <gorv/System/PixelFormat.hpp>

namespace gorv::priv {

namespace {

struct FormatPair {
    std::uint32_t sdl;
    PixelFormat format;
};

// Rows are found by value, not by position, so their order is free; if a value appeared twice, the
// first row would win. SDL's byte-order names such as SDL_PIXELFORMAT_RGBA32 need no rows of their
// own, because they are aliases of packed formats listed here (ABGR8888 on a little-endian
// machine).
const FormatPair Formats[] = {
    {SDL_PIXELFORMAT_INDEX1LSB, PixelFormat::Index1Lsb},
    {SDL_PIXELFORMAT_INDEX1MSB, PixelFormat::Index1Msb},
    {SDL_PIXELFORMAT_INDEX4LSB, PixelFormat::Index4Lsb},
    {SDL_PIXELFORMAT_INDEX4MSB, PixelFormat::Index4Msb},
    {SDL_PIXELFORMAT_INDEX8, PixelFormat::Index8},
    {SDL_PIXELFORMAT_RGB332, PixelFormat::Rgb332},
    {SDL_PIXELFORMAT_RGB444, PixelFormat::Rgb444},
    {SDL_PIXELFORMAT_RGB555, PixelFormat::Rgb555},
    {SDL_PIXELFORMAT_BGR555, PixelFormat::Bgr555},
    {SDL_PIXELFORMAT_ARGB4444, PixelFormat::Argb4444},
    {SDL_PIXELFORMAT_RGBA4444, PixelFormat::Rgba4444},
    {SDL_PIXELFORMAT_ABGR4444, PixelFormat::Abgr4444},
    {SDL_PIXELFORMAT_BGRA4444, PixelFormat::Bgra4444},
    {SDL_PIXELFORMAT_ARGB1555, PixelFormat::Argb1555},
    {SDL_PIXELFORMAT_RGBA5551, PixelFormat::Rgba5551},
    {SDL_PIXELFORMAT_ABGR1555, PixelFormat::Abgr1555},
    {SDL_PIXELFORMAT_BGRA5551, PixelFormat::Bgra5551},
    {SDL_PIXELFORMAT_RGB565, PixelFormat::Rgb565},
    {SDL_PIXELFORMAT_BGR565, PixelFormat::Bgr565},
    {SDL_PIXELFORMAT_RGB24, PixelFormat::Rgb24},
    {SDL_PIXELFORMAT_BGR24, PixelFormat::Bgr24},
    {SDL_PIXELFORMAT_RGB888, PixelFormat::Rgb888},
    {SDL_PIXELFORMAT_RGBX8888, PixelFormat::Rgbx8888},
    {SDL_PIXELFORMAT_BGR888, PixelFormat::Bgr888},
    {SDL_PIXELFORMAT_BGRX8888, PixelFormat::Bgrx8888},
    {SDL_PIXELFORMAT_ARGB8888, PixelFormat::Argb8888},
    {SDL_PIXELFORMAT_RGBA8888, PixelFormat::Rgba8888},
    {SDL_PIXELFORMAT_ABGR8888, PixelFormat::Abgr8888},
    {SDL_PIXELFORMAT_BGRA8888, PixelFormat::Bgra8888},
    {SDL_PIXELFORMAT_ARGB2101010, PixelFormat::Argb2101010},
    {SDL_PIXELFORMAT_YV12, PixelFormat::Yv12},
    {SDL_PIXELFORMAT_IYUV, PixelFormat::Iyuv},
    {SDL_PIXELFORMAT_YUY2, PixelFormat::Yuy2},
    {SDL_PIXELFORMAT_UYVY, PixelFormat::Uyvy},
    {SDL_PIXELFORMAT_YVYU, PixelFormat::Yvyu},
    {SDL_PIXELFORMAT_NV12, PixelFormat::Nv12},
    {SDL_PIXELFORMAT_NV21, PixelFormat::Nv21},
};

} // namespace

PixelFormat toPixelFormat(std::uint32_t sdlFormat) {
    for (const FormatPair& pair : Formats)
        if (pair.sdl == sdlFormat)
            return pair.format;
    // Also the result for 0, SDL's own unknown format, which is what DisplayMode passes on after a
    // rejected query.
    return PixelFormat::Unknown;
}

} // namespace gorv::priv
