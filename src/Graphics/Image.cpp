#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <new>
#include <stb_image_write.h>
#include <string>
#include <system_error>
#include <vector>

#include <gorv/Graphics/Image.hpp>

#include "Graphics/FileReplacement.hpp"
#include "Graphics/ImageDecoder.hpp"

namespace gorv {

namespace {

using priv::Rgba;

// The pixel array holds at most 2^32 - 1 bytes, so that width x height x 4 never wraps around in
// 32 bits and leaves fewer bytes than the size promises.
bool fitsThirtyTwoBits(glm::uvec2 size) {
    return std::uint64_t{size.x} * size.y * Rgba <= std::numeric_limits<std::uint32_t>::max();
}

std::uint32_t byteCount(glm::uvec2 size) {
    return size.x * size.y * static_cast<std::uint32_t>(Rgba);
}

// Appends what an stb encoder emits. An allocation failure cannot pass through stb's C code, so it
// is kept and thrown again once the encoder has returned.
struct EncodedBytes {
    std::vector<unsigned char> bytes;
    bool outOfMemory = false;
};

void append(void* context, void* data, int size) {
    auto* encoded = static_cast<EncodedBytes*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    try {
        encoded->bytes.insert(encoded->bytes.end(), first, first + size);
    } catch (const std::bad_alloc&) {
        encoded->outOfMemory = true;
    }
}

using Encoder = int (*)(EncodedBytes& encoded, int width, int height, const unsigned char* pixels);

struct Format {
    const char* extension;
    Encoder encode;
};

// Tried in this order; the first exact match encodes. JPEG quality 0 is stb's default, 90.
const Format Formats[] = {
    {".png",
     [](EncodedBytes& encoded, int width, int height, const unsigned char* pixels) {
         return stbi_write_png_to_func(append, &encoded, width, height, Rgba, pixels, width * Rgba);
     }},
    {".jpg",
     [](EncodedBytes& encoded, int width, int height, const unsigned char* pixels) {
         return stbi_write_jpg_to_func(append, &encoded, width, height, Rgba, pixels, 0);
     }},
    {".bmp",
     [](EncodedBytes& encoded, int width, int height, const unsigned char* pixels) {
         return stbi_write_bmp_to_func(append, &encoded, width, height, Rgba, pixels);
     }},
    {".tga",
     [](EncodedBytes& encoded, int width, int height, const unsigned char* pixels) {
         return stbi_write_tga_to_func(append, &encoded, width, height, Rgba, pixels);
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

void reportNotSaved(const std::string& fileName, const std::error_code& error) {
    std::cerr << "Could not save image to file: '" << fileName << "'. Reason: " << error.message()
              << "\n";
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
    // The pixels are decoded into the pixel array itself, whose memory a decode of no larger a
    // picture reuses: no second array is allocated while the decoder's buffer is alive.
    m_pixels.clear();
    int width = 0, height = 0;
    const char* reason = nullptr;
    if (!priv::decodeRgba(static_cast<const unsigned char*>(data), static_cast<int>(size), width,
                          height, m_pixels, reason)) {
        // Empty whatever a decoder that failed part way had written.
        m_pixels.clear();
        std::cerr << "Failed to load image from memory. Reason: " << reason << std::endl;
        return false;
    }
    m_size = glm::uvec2(width, height);
    m_channels = Rgba;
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
    // stb's encoders fail only when they cannot allocate.
    EncodedBytes encoded;
    if (!format->encode(encoded, static_cast<int>(m_size.x), static_cast<int>(m_size.y),
                        m_pixels.data()) ||
        encoded.outOfMemory)
        throw std::bad_alloc();
    if (const std::error_code error = priv::replaceFile(path, encoded.bytes))
        reportNotSaved(fileName, error);
}

} // namespace gorv
