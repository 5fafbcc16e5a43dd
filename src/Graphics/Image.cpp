#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <stb_image.h>
#include <stb_image_write.h>
#include <string>
#include <utility>
#include <vector>

#include <gorv/Graphics/Image.hpp>

namespace gorv {

namespace {

constexpr int Rgba = 4;

// The pixel array holds at most 2^32 - 1 bytes, so that width x height x 4 never wraps around in
// 32 bits and leaves fewer bytes than the size promises.
bool fitsThirtyTwoBits(glm::uvec2 size) {
    return std::uint64_t{size.x} * size.y * Rgba <= std::numeric_limits<std::uint32_t>::max();
}

std::uint32_t byteCount(glm::uvec2 size) {
    return size.x * size.y * static_cast<std::uint32_t>(Rgba);
}

struct StbiFree {
    void operator()(void* pixels) const { stbi_image_free(pixels); }
};
template <typename Sample> using StbiBuffer = std::unique_ptr<Sample, StbiFree>;

using Pixels = std::vector<unsigned char>;

std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// stb_image 2.27 widens a 16-bit PGM or PPM to four channels with its 8-bit converter and then
// narrows twice the bytes that produced, reading past its buffer; without that step it still
// reads each sample in the machine's byte order, keeping the low byte on a little-endian one.
// Such a file is decoded by decodeSixteenBitPnm instead. Only PNM files begin with "P5" or "P6".
bool isSixteenBitPnm(const stbi_uc* data, int size) {
    return size >= 2 && data[0] == 'P' && (data[1] == '5' || data[1] == '6') &&
           stbi_is_16_bit_from_memory(data, size);
}

// False, with stb_image's failure text, when the data is no image.
bool decodeRgba(const stbi_uc* data, int size, int& width, int& height, Pixels& rgba) {
    int sourceChannels = 0;
    const StbiBuffer<stbi_uc> decoded(
        stbi_load_from_memory(data, size, &width, &height, &sourceChannels, Rgba));
    if (!decoded)
        return false;
    rgba.assign(decoded.get(), decoded.get() + pixelCount(width, height) * Rgba);
    return true;
}

// Grey or RGB samples kept as the file's bytes, of which each sample's first, its most
// significant, becomes the 8-bit value; grey is spread to red, green and blue, alpha is 255.
bool decodeSixteenBitPnm(const stbi_uc* data, int size, int& width, int& height, Pixels& rgba) {
    int channels = 0;
    const StbiBuffer<stbi_us> decoded(
        stbi_load_16_from_memory(data, size, &width, &height, &channels, 0));
    if (!decoded)
        return false;
    const auto* samples = reinterpret_cast<const unsigned char*>(decoded.get());
    const bool grey = channels == 1;
    rgba.resize(pixelCount(width, height) * Rgba);
    for (auto target = rgba.begin(); target != rgba.end(); samples += 2 * channels) {
        *target++ = samples[0];
        *target++ = samples[grey ? 0 : 2];
        *target++ = samples[grey ? 0 : 4];
        *target++ = 255;
    }
    return true;
}

using Writer = int (*)(const char* fileName, int width, int height, const unsigned char* pixels);

struct Format {
    const char* extension;
    Writer write;
};

// Tried in this order; the first exact match writes. JPEG quality 0 is stb's default, 90.
const Format Formats[] = {
    {".png",
     [](const char* name, int width, int height, const unsigned char* pixels) {
         return stbi_write_png(name, width, height, Rgba, pixels, width * Rgba);
     }},
    {".jpg",
     [](const char* name, int width, int height, const unsigned char* pixels) {
         return stbi_write_jpg(name, width, height, Rgba, pixels, 0);
     }},
    {".bmp",
     [](const char* name, int width, int height, const unsigned char* pixels) {
         return stbi_write_bmp(name, width, height, Rgba, pixels);
     }},
    {".tga",
     [](const char* name, int width, int height, const unsigned char* pixels) {
         return stbi_write_tga(name, width, height, Rgba, pixels);
     }},
};

const Format* findFormat(const std::filesystem::path& extension) {
    for (const Format& format : Formats)
        if (extension == format.extension)
            return &format;
    return nullptr;
}

void reportNotSaved(const std::string& fileName) {
    std::cerr << "Could not save image to file: '" << fileName << "'\n";
}

} // namespace

Image::Image(glm::uvec2 size, const unsigned char* pixels) : m_channels(Rgba) {
    if (!fitsThirtyTwoBits(size)) {
        std::cerr << "Image too large: " << size.x << "x" << size.y
                  << " pixels need 4 GiB or more\n";
        return;
    }
    m_size = size;
    m_pixels.resize(byteCount(size));
    if (pixels)
        std::copy(pixels, pixels + m_pixels.size(), m_pixels.begin());
}

const unsigned char* Image::getPixelsPtr() const {
    if (m_pixels.empty()) {
        std::cerr << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return m_pixels.data();
}

unsigned char* Image::getPixelsPtr() {
    return const_cast<unsigned char*>(static_cast<const Image&>(*this).getPixelsPtr());
}

bool Image::loadFromMemory(const void* data, unsigned int size) {
    m_pixels.clear();
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    const auto decode = isSixteenBitPnm(bytes, length) ? decodeSixteenBitPnm : decodeRgba;
    int width = 0, height = 0;
    Pixels rgba;
    if (!decode(bytes, length, width, height, rgba)) {
        std::cerr << "Failed to load image from memory. Reason: " << stbi_failure_reason()
                  << std::endl;
        return false;
    }
    m_size = glm::uvec2(width, height);
    m_channels = Rgba;
    m_pixels = std::move(rgba);
    return true;
}

bool Image::load(std::istream& stream) {
    stream.seekg(0, std::ios::end);
    // A failed stream reports -1, which no vector can hold: std::length_error.
    const auto length = static_cast<std::size_t>(stream.tellg());
    stream.seekg(0, std::ios::beg);
    std::vector<unsigned char> buffer(length);
    // Bytes the stream does not deliver stay zero.
    stream.read(reinterpret_cast<char*>(buffer.data()),
                static_cast<std::streamsize>(buffer.size()));
    return loadFromMemory(buffer.data(), static_cast<unsigned int>(buffer.size()));
}

void Image::saveToFile(const std::filesystem::path& path) const {
    const std::string fileName = path.string();
    if (m_size.x == 0 || m_size.y == 0 || m_pixels.empty()) {
        reportNotSaved(fileName);
        return;
    }
    // Process-wide and never switched off: every writer emits the last row first.
    stbi_flip_vertically_on_write(1);
    const std::filesystem::path extension = path.extension();
    const Format* format = findFormat(extension);
    if (!format) {
        std::cerr << "Format not supported: '" << extension << "'\n";
        return;
    }
    if (!format->write(fileName.c_str(), static_cast<int>(m_size.x), static_cast<int>(m_size.y),
                       m_pixels.data()))
        reportNotSaved(fileName);
}

} // namespace gorv
