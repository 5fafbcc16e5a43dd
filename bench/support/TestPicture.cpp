/*
 * Computes a repeatable RGBA test image and encodes it as PNG in memory, with stb_image_write
 * passing the encoded bytes to a callback that collects them. The encoded file is kept after the
 * first request, while the raw pixels are computed anew on each call.
 */
#include "TestPicture.hpp"

#include <cstddef>
#include <cstdint>
#include <stb_image_write.h>

namespace gorv::bench {

namespace {

constexpr int Rgba = 4;

void appendTo(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data),
                  static_cast<unsigned char*>(data) + size);
}

} // namespace

Bytes picture() {
    constexpr std::size_t Side = PictureSide;
    Bytes pixels(Side * Side * Rgba);
    std::uint32_t noise = 12345;
    for (std::size_t y = 0; y < Side; ++y)
        for (std::size_t x = 0; x < Side; ++x) {
            // A linear congruential step modulo 2^32 from a fixed seed gives the same pixels every
            // time; the top four bits become a jitter of 0 to 15.
            noise = noise * 1664525u + 1013904223u;
            const auto jitter = static_cast<std::size_t>(noise >> 28);
            unsigned char* pixel = &pixels[(Side * y + x) * Rgba];
            // x / 4 takes 0..1023 to 0..255, and the cast keeps the sum modulo 256: 255 + 15 is
            // stored as 14.
            pixel[0] = static_cast<unsigned char>(x / 4 + jitter);
            pixel[1] = static_cast<unsigned char>(y / 4 + jitter);
            pixel[2] = static_cast<unsigned char>((x + y) / 8 + jitter);
            pixel[3] = 255;
        }
    return pixels;
}

const Bytes& pngFile() {
    static const Bytes file = [] {
        const Bytes pixels = picture();
        Bytes png;
        stbi_write_png_to_func(appendTo, &png, PictureSide, PictureSide, Rgba, pixels.data(),
                               PictureSide * Rgba);
        return png;
    }();
    return file;
}

} // namespace gorv::bench
