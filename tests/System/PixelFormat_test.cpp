/*
 * Runs one table of cases through the two translation functions: from SDL's 32-bit format value to
 * PixelFormat, and from the same value to a bit count. Three suites feed the same test body: the
 * formats with an enumerator of their own, SDL's second names for some of them, and values that
 * must end up as Unknown. The two results are independent, so a value can be Unknown and still
 * have a bit count.
 */
#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include <gorv/System/PixelFormat.hpp>

#include "System/PixelFormatTable.hpp"

namespace {

using gorv::PixelFormat;

// One row: the SDL value going in, then the enumerator, its number and the bit count expected. The
// name becomes the suffix of the test's name, so it must be unique within its suite and made of
// letters and digits.
struct FormatCase {
    const char* name;
    std::uint32_t sdl;
    PixelFormat format;
    int value;
    std::int32_t bitsPerPixel;
};

// Found by googletest through the argument's namespace; without it a failing case would be shown
// as a dump of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class PixelFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixelFormatTable, TranslatesByExactValueAndTakesTheBitsFieldAsIs) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(gorv::priv::toPixelFormat(c.sdl), c.format);
    // Checks the enumeration itself rather than the translation: inserting or reordering
    // enumerators would shift these numbers and fail here.
    EXPECT_EQ(static_cast<int>(c.format), c.value);
    // The count is bits 8 to 15 of the SDL value. It is the format's depth rather than its storage
    // size, so Rgb888 gives 24 although a pixel takes four bytes.
    EXPECT_EQ(gorv::priv::bitsPerPixelOf(c.sdl), c.bitsPerPixel);
}

// Uses the enumerator's name for the test name too, so the two cannot disagree. Rows whose name
// differs from the enumerator, as in the suites further down, spell out FormatCase instead.
#define KNOWN(sdl, format, value, bits)                                                            \
    FormatCase {                                                                                   \
#format, sdl, PixelFormat::format, value, bits                                             \
    }

// The enumerators are numbered from 1 to 37 without a gap, which leaves 0 for Unknown.
INSTANTIATE_TEST_SUITE_P(
    Known, PixelFormatTable,
    ::testing::Values(
        KNOWN(SDL_PIXELFORMAT_INDEX1LSB, Index1Lsb, 1, 1),
        KNOWN(SDL_PIXELFORMAT_INDEX1MSB, Index1Msb, 2, 1),
        KNOWN(SDL_PIXELFORMAT_INDEX4LSB, Index4Lsb, 3, 4),
        KNOWN(SDL_PIXELFORMAT_INDEX4MSB, Index4Msb, 4, 4),
        KNOWN(SDL_PIXELFORMAT_INDEX8, Index8, 5, 8), KNOWN(SDL_PIXELFORMAT_RGB332, Rgb332, 6, 8),
        KNOWN(SDL_PIXELFORMAT_RGB444, Rgb444, 7, 12), KNOWN(SDL_PIXELFORMAT_RGB555, Rgb555, 8, 15),
        KNOWN(SDL_PIXELFORMAT_BGR555, Bgr555, 9, 15),
        KNOWN(SDL_PIXELFORMAT_ARGB4444, Argb4444, 10, 16),
        KNOWN(SDL_PIXELFORMAT_RGBA4444, Rgba4444, 11, 16),
        KNOWN(SDL_PIXELFORMAT_ABGR4444, Abgr4444, 12, 16),
        KNOWN(SDL_PIXELFORMAT_BGRA4444, Bgra4444, 13, 16),
        KNOWN(SDL_PIXELFORMAT_ARGB1555, Argb1555, 14, 16),
        KNOWN(SDL_PIXELFORMAT_RGBA5551, Rgba5551, 15, 16),
        KNOWN(SDL_PIXELFORMAT_ABGR1555, Abgr1555, 16, 16),
        KNOWN(SDL_PIXELFORMAT_BGRA5551, Bgra5551, 17, 16),
        KNOWN(SDL_PIXELFORMAT_RGB565, Rgb565, 18, 16),
        KNOWN(SDL_PIXELFORMAT_BGR565, Bgr565, 19, 16), KNOWN(SDL_PIXELFORMAT_RGB24, Rgb24, 20, 24),
        KNOWN(SDL_PIXELFORMAT_BGR24, Bgr24, 21, 24), KNOWN(SDL_PIXELFORMAT_RGB888, Rgb888, 22, 24),
        KNOWN(SDL_PIXELFORMAT_RGBX8888, Rgbx8888, 23, 24),
        KNOWN(SDL_PIXELFORMAT_BGR888, Bgr888, 24, 24),
        KNOWN(SDL_PIXELFORMAT_BGRX8888, Bgrx8888, 25, 24),
        KNOWN(SDL_PIXELFORMAT_ARGB8888, Argb8888, 26, 32),
        KNOWN(SDL_PIXELFORMAT_RGBA8888, Rgba8888, 27, 32),
        KNOWN(SDL_PIXELFORMAT_ABGR8888, Abgr8888, 28, 32),
        KNOWN(SDL_PIXELFORMAT_BGRA8888, Bgra8888, 29, 32),
        KNOWN(SDL_PIXELFORMAT_ARGB2101010, Argb2101010, 30, 32),
        // Four-character codes: bits 8 to 15 are their second character.
        KNOWN(SDL_PIXELFORMAT_YV12, Yv12, 31, 'V'), KNOWN(SDL_PIXELFORMAT_IYUV, Iyuv, 32, 'Y'),
        KNOWN(SDL_PIXELFORMAT_YUY2, Yuy2, 33, 'U'), KNOWN(SDL_PIXELFORMAT_UYVY, Uyvy, 34, 'Y'),
        KNOWN(SDL_PIXELFORMAT_YVYU, Yvyu, 35, 'V'), KNOWN(SDL_PIXELFORMAT_NV12, Nv12, 36, 'V'),
        KNOWN(SDL_PIXELFORMAT_NV21, Nv21, 37, 'V')),
    [](const auto& info) { return std::string(info.param.name); });

// SDL's aliases carry the value of the format they stand for.
INSTANTIATE_TEST_SUITE_P(
    Aliases, PixelFormatTable,
    ::testing::Values(FormatCase{"Xrgb4444", SDL_PIXELFORMAT_XRGB4444, PixelFormat::Rgb444, 7, 12},
                      FormatCase{"Xbgr1555", SDL_PIXELFORMAT_XBGR1555, PixelFormat::Bgr555, 9, 15},
                      FormatCase{"Xrgb8888", SDL_PIXELFORMAT_XRGB8888, PixelFormat::Rgb888, 22, 24},
                      FormatCase{"Xbgr8888", SDL_PIXELFORMAT_XBGR8888, PixelFormat::Bgr888, 24,
                                 24}),
    [](const auto& info) { return std::string(info.param.name); });

// Bgr444 shows that a format SDL defines may still be Unknown here while its depth of 12 is
// reported. Adding one to the Argb8888 value changes just the lowest byte, so the depth stays 32
// but the exact match is lost. With all bits set, the depth field reads 255.
INSTANTIATE_TEST_SUITE_P(
    Unlisted, PixelFormatTable,
    ::testing::Values(
        FormatCase{"Zero", SDL_PIXELFORMAT_UNKNOWN, PixelFormat::Unknown, 0, 0},
        FormatCase{"Bgr444", SDL_PIXELFORMAT_BGR444, PixelFormat::Unknown, 0, 12},
        FormatCase{"ExternalOes", SDL_PIXELFORMAT_EXTERNAL_OES, PixelFormat::Unknown, 0, 'E'},
        // No bit field is decoded: a neighbour of a known value is unknown.
        FormatCase{"Argb8888PlusOne", SDL_PIXELFORMAT_ARGB8888 + 1, PixelFormat::Unknown, 0, 32},
        FormatCase{"AllBits", 0xFFFFFFFFu, PixelFormat::Unknown, 0, 255}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
