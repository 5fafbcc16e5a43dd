#include <cstddef>
#include <cstdint>
#include <iostream>
#include <stb_image.h>

#include <gorv/Graphics/Image.hpp>

// Decodes each input as an image held in memory; a decoded image must hold every pixel its size
// promises.
namespace {

// stb_image allocates what a header declares, up to 2 GiB a buffer, before it finds out that
// the data is missing: a few bytes of GIF header cost gigabytes. libjpeg fills a picture whose
// data is missing with grey, just as costly. Those inputs say nothing about
// memory safety and would only end the run at the fuzzer's memory limit, so they are skipped.
constexpr std::uint64_t MaxPixels = 1024 * 1024;

bool isFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The size in a JPEG frame header, found wherever it stands, since libjpeg skips bytes that are
// no marker. Any frame marker counts, so some inputs are skipped needlessly.
bool jpegDeclaresHugePicture(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 9 <= size; ++at)
        if (data[at] == 0xFF && isFrameMarker(data[at + 1])) {
            const std::uint64_t height = data[at + 5] << 8 | data[at + 6];
            const std::uint64_t width = data[at + 7] << 8 | data[at + 8];
            if (width * height > MaxPixels)
                return true;
        }
    return false;
}

bool declaresHugePicture(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0, channels = 0;
    return jpegDeclaresHugePicture(data, size) ||
           (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) &&
            std::uint64_t(width) * std::uint64_t(height) > MaxPixels);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every undecodable input writes its reason line: silenced, it costs the fuzzer no time.
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (declaresHugePicture(data, size))
        return 0;
    gorv::Image image;
    if (!image.loadFromMemory(data, static_cast<unsigned int>(size)))
        return 0;
    const glm::uvec2 extent = image.getSize();
    if (extent.x == 0 || extent.y == 0)
        return 0;
    // Reading the last byte lets AddressSanitizer catch a pixel array shorter than its size.
    const unsigned char* pixels = image.getPixelsPtr();
    volatile unsigned char last = pixels[std::size_t(extent.x) * extent.y * 4 - 1];
    (void)last;
    return 0;
}
