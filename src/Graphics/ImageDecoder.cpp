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
// returning; uncompressed TGA and binary PNM files shorter than their headers promise.
namespace gorv::priv {

namespace {

// stb_image refuses a width or height beyond this.
constexpr int StbMaxDimension = 1 << 24;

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

// Only PNM files begin with "P5" or "P6".
bool isBinaryPnm(const unsigned char* data, int size) {
    return size >= 2 && data[0] == 'P' && (data[1] == '5' || data[1] == '6');
}

// stb_image 2.27 widens a 16-bit PGM or PPM to four channels with its 8-bit converter and then
// narrows twice the bytes that produced, reading past its buffer; without that step it still
// reads each sample in the machine's byte order, keeping the low byte on a little-endian one.
bool isSixteenBitPnm(const unsigned char* data, int size) {
    return isBinaryPnm(data, size) && stbi_is_16_bit_from_memory(data, size);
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

// Reads bytes as stb reads data in memory, so that a header is understood as stb understands it.
class StbReader {
public:
    StbReader(const unsigned char* data, int size) : m_next(data), m_end(data + size) {}

    // Like stb: 0 past the end.
    unsigned char next() { return m_next < m_end ? *m_next++ : 0; }
    bool atEnd() const { return m_next >= m_end; }
    std::size_t remaining() const { return atEnd() ? 0 : static_cast<std::size_t>(m_end - m_next); }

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

// stb_image 2.27 reads a run-length encoded HDR scanline until it is full, and a count of 0,
// which it also reads past the end of the data, fills nothing: it never returns. The functions
// below walk the file as stb does (its header lines, its resolution line, its scanlines) and
// find such a count before stb is called.
bool isHdr(const unsigned char* data, int size) {
    const auto startsWith = [&](const char* signature) {
        const std::size_t length = std::strlen(signature);
        return static_cast<std::size_t>(size) >= length &&
               std::memcmp(data, signature, length) == 0;
    };
    return size > 0 && (startsWith("#?RADIANCE\n") || startsWith("#?RGBE\n"));
}

// False where stb fails or reads the rest flat, which ends.
bool scanlinesStall(StbReader& reader, int width, int height) {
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
    StbReader reader(data, size);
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
    // stb refuses larger sizes and float buffers beyond what an int counts, and reads narrower
    // or wider scanlines flat.
    const std::int64_t floatBytes = std::int64_t{width} * height * 4 * sizeof(float);
    if (height < 0 || height > StbMaxDimension || width < 8 || width >= 32768 ||
        floatBytes > std::numeric_limits<int>::max())
        return false;
    return scanlinesStall(reader, width, height);
}

// stb_image 2.27 copies the samples of an uncompressed TGA or a binary PNM file with a read that
// copies nothing when the data ends early, and returns the picture: rows of whatever memory held
// before. The functions below read the header as stb does and find data shorter than it promises.
bool isPnmSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whitespace and '#' comments, as stb skips them: `c` is the first character not yet looked at.
void skipPnmSpace(StbReader& reader, char& c) {
    for (;;) {
        while (!reader.atEnd() && isPnmSpace(c))
            c = static_cast<char>(reader.next());
        if (reader.atEnd() || c != '#')
            break;
        while (!reader.atEnd() && c != '\n' && c != '\r')
            c = static_cast<char>(reader.next());
    }
}

// A decimal number as stb reads it, wrapping around in 32 bits; a digit in the last byte is not
// part of it.
std::uint32_t pnmNumber(StbReader& reader, char& c) {
    std::uint32_t value = 0;
    while (!reader.atEnd() && isDigit(c)) {
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        c = static_cast<char>(reader.next());
    }
    return value;
}

bool pnmSamplesMissing(const unsigned char* data, int size) {
    StbReader reader(data, size);
    reader.next();
    const int channels = reader.next() == '6' ? 3 : 1;
    char c = static_cast<char>(reader.next());
    skipPnmSpace(reader, c);
    const std::uint32_t width = pnmNumber(reader, c);
    skipPnmSpace(reader, c);
    const std::uint32_t height = pnmNumber(reader, c);
    skipPnmSpace(reader, c);
    const std::uint32_t maximum = pnmNumber(reader, c);
    // stb refuses these itself.
    constexpr auto MaxDimension = static_cast<std::uint32_t>(StbMaxDimension);
    if (maximum > 65535 || width > MaxDimension || height > MaxDimension)
        return false;
    const std::uint64_t sampleBytes = maximum > 255 ? 2 : 1;
    return reader.remaining() < std::uint64_t{width} * height * channels * sampleBytes;
}

constexpr int TgaHeaderBytes = 18;

// A TGA without a colour map holds 0 in its second byte, where none of the formats that stb tries
// before TGA can. Image types 2 and 3 are uncompressed true colour and grey; stb reads 15- and
// 16-bit true colour pixel by pixel, as 0 past the end.
bool tgaSamplesMissing(const unsigned char* data, int size) {
    const auto byte = [&](int offset) -> unsigned { return offset < size ? data[offset] : 0; };
    const unsigned colourMapType = byte(1), imageType = byte(2), bitsPerPixel = byte(16);
    const unsigned width = byte(12) | byte(13) << 8, height = byte(14) | byte(15) << 8;
    if (colourMapType != 0 || (imageType != 2 && imageType != 3) || width == 0 || height == 0)
        return false;
    const bool grey = imageType == 3;
    int channels = 0;
    if (bitsPerPixel == 8)
        channels = 1;
    else if (bitsPerPixel == 16 && grey)
        channels = 2;
    else if (bitsPerPixel == 24 || bitsPerPixel == 32)
        channels = static_cast<int>(bitsPerPixel / 8);
    else
        return false;
    const std::uint64_t promised =
        TgaHeaderBytes + std::uint64_t{byte(0)} + std::uint64_t{width} * height * channels;
    return static_cast<std::uint64_t>(size) < promised;
}

bool samplesMissing(const unsigned char* data, int size) {
    return isBinaryPnm(data, size) ? pnmSamplesMissing(data, size) : tgaSamplesMissing(data, size);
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
    if (samplesMissing(data, size)) {
        reason = "outofdata";
        return false;
    }
    const auto decode = isSixteenBitPnm(data, size) ? decodeSixteenBitPnm : decodeThroughStb;
    if (decode(data, size, width, height, rgba))
        return true;
    reason = stbi_failure_reason();
    return false;
}

} // namespace gorv::priv
