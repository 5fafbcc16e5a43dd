#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <vector>

namespace gorv {

// One picture in memory: 8-bit RGBA pixels, rows one after another without gaps, with its size.
// Decodes JPEG (with libjpeg) and every other format stb_image reads, and writes PNG, JPEG, BMP or
// TGA. Failures are reported on std::cerr and the call returns normally; only a failed allocation
// (std::bad_alloc) and, in `load`, a stream in a failed state (std::length_error) throw.
class Image {
public:
    // Empty: size (0, 0), no pixels, channel count 0.
    Image() = default;
    // Copies width x height x 4 bytes from pixels; channel count 4. A null pointer gives that
    // many zero bytes. A size whose byte count does not fit 32 bits is refused with a line on
    // std::cerr: the image then has size (0, 0) and no pixels.
    Image(glm::uvec2 size, const unsigned char* pixels);

    glm::uvec2 getSize() const { return m_size; }
    // 4 after construction with pixels or a successful decode, 0 for an empty image.
    int getChannelCount() const { return m_channels; }

    // Null, with a line on std::cerr, when the image has no pixels.
    const unsigned char* getPixelsPtr() const;
    unsigned char* getPixelsPtr();

    // Decodes an encoded image. On failure the pixels are gone while size and channel count keep
    // their earlier values.
    bool loadFromMemory(const void* data, unsigned int size);
    // Decodes the whole stream from its beginning, wherever it stood. A stream in a failed state
    // throws std::length_error before the image changes.
    bool load(std::istream& stream);

    // Writes the rows in reverse order, as PNG, JPEG, BMP or TGA by the exact lower-case
    // extension ".png", ".jpg", ".bmp" or ".tga". A file that cannot be written completely is
    // reported with the system's reason and left as it was, and no partial file remains. An
    // encoder that runs out of memory throws std::bad_alloc.
    void saveToFile(const std::filesystem::path& path) const;

private:
    glm::uvec2 m_size{0, 0};
    std::vector<unsigned char> m_pixels;
    int m_channels = 0;
};

} // namespace gorv
