#include "Graphics/ImageDecoder.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stb_image.h>
#include <string>

#include "Graphics/JpegDecoder.hpp"

// Sections: decoding through stb_image (JPEG goes to libjpeg instead); 16-bit PNM files, which stb
// widens wrongly; Radiance HDR files whose run lengths would keep stb's decoder from ever
// returning.
namespace gorv::priv {

namespace {

constexpr int Rgba = 4;

using Pixels = std::vector<unsigned char>;

struct StbiFree {
    void operator()(void* pixels) const { stbi_image_free(pixels); }
};
template <typename Sample> using StbiBuffer = std::unique_ptr<Sample, StbiFree>;

std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

bool decodeThroughStb(const unsigned char* data, int size, int& width, int& height, Pixels& rgba) {
    int sourceChannels = 0;
    const StbiBuffer<stbi_uc> decoded(
        stbi_load_from_memory(data, size, &width, &height, &sourceChannels, Rgba));
    if (!decoded)
        return false;
    rgba.assign(decoded.get(), decoded.get() + pixelCount(width, height) * Rgba);
    return true;
}

// stb_image 2.27 widens a 16-bit PGM or PPM to four channels with its 8-bit converter and then
// narrows twice the bytes that produced, reading past its buffer; without that step it still
// reads each sample in the machine's byte order, keeping the low byte on a little-endian one.
// Only PNM files begin with "P5" or "P6".
bool isSixteenBitPnm(const unsigned char* data, int size) {
    return size >= 2 && data[0] == 'P' && (data[1] == '5' || data[1] == '6') &&
           stbi_is_16_bit_from_memory(data, size);
}

// Grey or RGB samples kept as the file's bytes, of which each sample's first, its most
// significant, becomes the 8-bit value; grey is spread to red, green and blue, alpha is 255.
bool decodeSixteenBitPnm(const unsigned char* data, int size, int& width, int& height,
                         Pixels& rgba) {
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

// stb_image 2.27 reads a run-length encoded HDR scanline until it is full, and a count of 0,
// which it also reads past the end of the data, fills nothing: it never returns. The reader
// below walks the file as stb does (its header lines, its resolution line, its scanlines) and
// finds such a count before stb is called.
class HdrReader {
public:
    HdrReader(const unsigned char* data, int size) : m_next(data), m_end(data + size) {}

    // Like stb: 0 past the end.
    unsigned char next() { return m_next < m_end ? *m_next++ : 0; }
    bool atEnd() const { return m_next >= m_end; }

    // A line without its '\n', cut as stb cuts it at 1023 characters.
    std::string line() {
        std::string text;
        char c = static_cast<char>(next());
        while (!atEnd() && c != '\n') {
            text += c;
            if (text.size() == 1023) {
                while (!atEnd() && next() != '\n') {
                }
                break;
            }
            c = static_cast<char>(next());
        }
        return text;
    }

private:
    const unsigned char* m_next;
    const unsigned char* m_end;
};

bool isHdr(const unsigned char* data, int size) {
    const auto startsWith = [&](const char* signature) {
        const std::size_t length = std::strlen(signature);
        return static_cast<std::size_t>(size) >= length &&
               std::memcmp(data, signature, length) == 0;
    };
    return size > 0 && (startsWith("#?RADIANCE\n") || startsWith("#?RGBE\n"));
}

// False where stb fails or reads the rest flat, which ends.
bool scanlinesStall(HdrReader& reader, int width, int height) {
    for (int row = 0; row < height; ++row) {
        const int c1 = reader.next(), c2 = reader.next();
        int length = reader.next();
        if (c1 != 2 || c2 != 2 || (length & 0x80))
            return false;
        length = (length << 8) | reader.next();
        if (length != width)
            return false;
        for (int component = 0; component < 4; ++component)
            for (int filled = 0; filled < width;) {
                int count = reader.next();
                const bool run = count > 128;
                if (run)
                    count -= 128;
                if (count > width - filled)
                    return false;
                if (count == 0)
                    return true;
                for (int skipped = 0; skipped < (run ? 1 : count); ++skipped)
                    reader.next();
                filled += count;
            }
    }
    return false;
}

// Compared as C strings, as stb compares them: up to the first zero byte.
bool sameText(const std::string& line, const char* text) {
    return std::strcmp(line.c_str(), text) == 0;
}

bool hdrDecodingStalls(const unsigned char* data, int size) {
    HdrReader reader(data, size);
    reader.line();
    bool runLengthFormat = false;
    for (std::string line = reader.line(); !sameText(line, ""); line = reader.line())
        runLengthFormat = runLengthFormat || sameText(line, "FORMAT=32-bit_rle_rgbe");
    if (!runLengthFormat)
        return false;
    const std::string resolution = reader.line();
    if (resolution.compare(0, 3, "-Y ") != 0)
        return false;
    char* rest = nullptr;
    const auto height = static_cast<int>(std::strtol(resolution.c_str() + 3, &rest, 10));
    while (*rest == ' ')
        ++rest;
    if (std::strncmp(rest, "+X ", 3) != 0)
        return false;
    const auto width = static_cast<int>(std::strtol(rest + 3, nullptr, 10));
    // stb refuses sizes beyond 2^24 and float buffers beyond what an int counts, and reads
    // narrower or wider scanlines flat.
    constexpr int MaxDimension = 1 << 24;
    const std::int64_t floatBytes = std::int64_t{width} * height * 4 * sizeof(float);
    if (height < 0 || height > MaxDimension || width < 8 || width >= 32768 ||
        floatBytes > std::numeric_limits<int>::max())
        return false;
    return scanlinesStall(reader, width, height);
}

} // namespace

bool decodeRgba(const unsigned char* data, int size, int& width, int& height, Pixels& rgba,
                const char*& reason) {
    if (isJpeg(data, size))
        return decodeJpeg(data, size, width, height, rgba, reason);
    if (isHdr(data, size) && hdrDecodingStalls(data, size)) {
        reason = "corrupt";
        return false;
    }
    const auto decode = isSixteenBitPnm(data, size) ? decodeSixteenBitPnm : decodeThroughStb;
    if (decode(data, size, width, height, rgba))
        return true;
    reason = stbi_failure_reason();
    return false;
}

} // namespace gorv::priv
