/*
 * Exercises gorv::Image from construction through decoding to saving, and checks the exact line it
 * writes to standard error on failure. Most inputs are built in memory, by stb's writers or by
 * small builders of file bytes, from a known pattern, and the decoded pixels are compared with
 * that pattern spread to RGBA. Parameterized suites hold one row per format, bad input or
 * extension. The saving tests work in scratch folders and read the written file back through the
 * decoder. The last test runs a separate program over the fuzzing inputs under two memory fill
 * values and compares the two outputs. stb's vertical flip is state shared by the whole process,
 * so encode resets it before writing.
 */
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stb_image_write.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <type_traits>

#include <gorv/Graphics/Image.hpp>

#include "Graphics/ImageTesting.hpp"
#include "support/ScratchFolder.hpp"

namespace {

namespace fs = std::filesystem;
using gorv::Image;
using gorv::test::Bytes;
using gorv::test::EmptyPixels;
using gorv::test::expectBytesNear;
using gorv::test::FailedLoad;
using gorv::test::loadBytes;
using gorv::test::pixelsOf;
using gorv::test::readFile;
using gorv::test::ScratchFolder;
using gorv::test::stderrOf;

// Some tests copy images, for example into an initializer list, and a move that cannot throw lets
// std::vector move its elements instead of copying them when it grows.
static_assert(std::is_copy_constructible_v<Image> && std::is_copy_assignable_v<Image>);
static_assert(std::is_nothrow_move_constructible_v<Image>);

// The line for an image that has no pixels to write; it ends without a reason, unlike the overload
// below, which carries the system's error text.
std::string notSavedLine(const fs::path& path) {
    return "Could not save image to file: '" + path.string() + "'\n";
}

// The line for a file that could not be created or written in full; the reason is the text for the
// system error, such as "No space left on device".
std::string notSavedLine(const fs::path& path, const std::string& reason) {
    return "Could not save image to file: '" + path.string() + "'. Reason: " + reason + "\n";
}

// readFile gives no bytes for a file it cannot open, so the check here names the missing fixture
// before the decoder complains about empty input.
Bytes fixture(const char* name) {
    const Bytes bytes = readFile(fs::path(GORV_TEST_DATA_DIR) / name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// Encoders for files made in the test. saveToFile switches stb's vertical flip on for the whole
// process, so each encoding switches it off first.
enum class Encoding { Png, Jpg, Bmp, Tga };

// stb hands over an encoded file in one or more pieces, so each call appends. The context is the
// Bytes object whose address encode passed along.
void appendTo(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data),
                  static_cast<unsigned char*>(data) + size);
}

// Encodes tightly packed pixels, top row first, into a file held in memory. The writers' return
// values are not looked at; an empty result is what reports a failure.
Bytes encode(Encoding encoding, int width, int height, int channels, const Bytes& pixels) {
    stbi_flip_vertically_on_write(0);
    Bytes file;
    switch (encoding) {
    case Encoding::Png:
        // PNG is the one writer here that takes a stride, the distance between rows in bytes: 3
        // pixels of 4 channels give 12.
        stbi_write_png_to_func(appendTo, &file, width, height, channels, pixels.data(),
                               width * channels);
        break;
    case Encoding::Jpg:
        // Quality 100 keeps the loss small enough for the tolerance of 3 in the JPEG test.
        stbi_write_jpg_to_func(appendTo, &file, width, height, channels, pixels.data(), 100);
        break;
    case Encoding::Bmp:
        stbi_write_bmp_to_func(appendTo, &file, width, height, channels, pixels.data());
        break;
    case Encoding::Tga:
        stbi_write_tga_to_func(appendTo, &file, width, height, channels, pixels.data());
        break;
    }
    EXPECT_FALSE(file.empty());
    return file;
}

// Width and height differ so that swapped dimensions show. Three pixels of three channels make a
// row of 9 bytes, which BMP has to pad to 12, so the padding is covered too.
constexpr int PatternWidth = 3, PatternHeight = 2;

// Distinct bytes for every channel of every pixel of a 3 by 2 picture.
Bytes pattern(int channels) {
    Bytes bytes(PatternWidth * PatternHeight * channels);
    // 37 is odd, so the values repeat only after 256 steps, far beyond the 24 bytes of four
    // channels. They wrap at 256: index 7 gives 17 + 259 = 276, stored as 20.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(17 + 37 * i);
    return bytes;
}

// The pattern as stb_image gives it: grey spread to red, green and blue, missing alpha 255.
Bytes patternAsRgba(int channels) {
    const Bytes source = pattern(channels);
    Bytes rgba;
    // Walks the source one pixel at a time. With two channels the first pixel 17, 54 becomes 17,
    // 17, 17, 54; with three channels 17, 54, 91 becomes 17, 54, 91, 255.
    for (std::size_t pixel = 0; pixel < source.size(); pixel += channels) {
        const unsigned char* p = &source[pixel];
        const bool grey = channels <= 2;
        // Alpha is present for even channel counts and is then the last channel, hence p[channels
        // - 1] below.
        const bool alpha = channels == 2 || channels == 4;
        rgba.insert(rgba.end(), {p[0], grey ? p[0] : p[1], grey ? p[0] : p[2],
                                 alpha ? p[channels - 1] : static_cast<unsigned char>(255)});
    }
    return rgba;
}

// The check does not stop the test, so after a failed load the caller still gets an image, and its
// own comparisons fail as well.
Image decoded(const Bytes& file) {
    Image image;
    EXPECT_TRUE(loadBytes(image, file));
    return image;
}

TEST(EmptyImage, HasNoSizeNoChannelsAndNoPixels) {
    Image image;
    EXPECT_EQ(image.getSize(), glm::uvec2(0, 0));
    EXPECT_EQ(image.getChannelCount(), 0);
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(image.getPixelsPtr(), nullptr); }), EmptyPixels);
    // Tests the access through a const image as well; it has to give null and write the same line.
    const Image& constant = image;
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(constant.getPixelsPtr(), nullptr); }), EmptyPixels);
}

TEST(ImageFromPixels, CopiesWidthTimesHeightTimesFourBytes) {
    Bytes source = pattern(4);
    const Image image(glm::uvec2(PatternWidth, PatternHeight), source.data());
    // Overwriting the source after construction shows that the image holds its own bytes and does
    // not point into the caller's buffer.
    source.assign(source.size(), 0);
    EXPECT_EQ(image.getChannelCount(), 4);
    EXPECT_EQ(image.getSize(), glm::uvec2(PatternWidth, PatternHeight));
    EXPECT_EQ(pixelsOf(image), pattern(4));

    // Writing to the copy must leave the original alone, so copying an image duplicates its
    // pixels.
    Image copy = image;
    copy.getPixelsPtr()[0] = 0;
    EXPECT_EQ(pixelsOf(image), pattern(4));
}

TEST(ImageFromPixels, ReadsNoByteForAZeroCount) {
    const unsigned char onePixel[4] = {1, 2, 3, 4};
    // Either dimension alone can be zero. The size is kept as given, while there are no pixels, so
    // a non-zero width or height does not prove that pixels exist.
    for (glm::uvec2 size : {glm::uvec2(0, 5), glm::uvec2(5, 0)}) {
        const Image image(size, onePixel);
        EXPECT_EQ(image.getSize(), size);
        EXPECT_EQ(image.getChannelCount(), 4);
        EXPECT_EQ(stderrOf([&] { EXPECT_EQ(image.getPixelsPtr(), nullptr); }), EmptyPixels);
    }
}

// Byte counts from 2^32 up would wrap around in 32 bits: 65536 x 16384 x 4 to 0 and
// 65537 x 16384 x 4 to 65536, fewer bytes than the size promises.
TEST(ImageFromPixels, RefusesASizeWhoseByteCountDoesNotFitThirtyTwoBits) {
    const unsigned char onePixel[4] = {1, 2, 3, 4};
    // 1 x 2^30 x 4 is exactly 2^32, the smallest refused count, reached with one large dimension.
    // The last pair exceeds even 64 bits: its pixel count is just under 2^64 before the
    // multiplication by 4.
    for (glm::uvec2 size : {glm::uvec2(65536, 16384), glm::uvec2(65537, 16384),
                            glm::uvec2(1, 1u << 30), glm::uvec2(0xFFFFFFFF, 0xFFFFFFFF)}) {
        const std::string line = "Image too large: " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y) + " pixels need 4 GiB or more\n";
        // The optional lets the constructor run inside the capture of standard error while the
        // image outlives it for the checks below.
        std::optional<Image> image;
        EXPECT_EQ(stderrOf([&] { image.emplace(size, onePixel); }), line);
        // Construction does not throw: the refused image reports no size, yet its channel count is
        // 4, unlike the 0 of a default image.
        EXPECT_EQ(image->getSize(), glm::uvec2(0, 0));
        EXPECT_EQ(image->getChannelCount(), 4);
        EXPECT_EQ(stderrOf([&] { EXPECT_EQ(image->getPixelsPtr(), nullptr); }), EmptyPixels);
    }
}

// A null source asks for blank pixels: 2 x 1 x 4 gives 8 bytes, all zero, so the image is
// transparent black and not empty.
TEST(ImageFromPixels, GivesZeroBytesForANullPointer) {
    const Image image(glm::uvec2(2, 1), nullptr);
    EXPECT_EQ(pixelsOf(image), Bytes(8, 0));
}

// One row of the decoding table. The file is a function so that it is built while its test runs;
// the checks inside fixture and encode then report against that test and not during registration.
struct DecodeCase {
    const char* name;
    std::function<Bytes()> file;
    glm::uvec2 size;
    Bytes rgba;
};
class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Compares bytes exactly, so the table can hold lossless cases only, or ones whose rounding is
// known.
TEST_P(Decode, GivesEightBitRgbaTopRowFirst) {
    const Image image = decoded(GetParam().file());
    EXPECT_EQ(image.getChannelCount(), 4);
    EXPECT_EQ(image.getSize(), GetParam().size);
    EXPECT_EQ(pixelsOf(image), GetParam().rgba);
}

// Pairs a file made from the pattern with the pixels expected from it. The lambda captures by
// value because it runs long after this function has returned.
DecodeCase encodedPattern(const char* name, Encoding encoding, int channels) {
    return {
        name,
        [=] { return encode(encoding, PatternWidth, PatternHeight, channels, pattern(channels)); },
        glm::uvec2(PatternWidth, PatternHeight), patternAsRgba(channels)};
}

// A binary PGM or PPM file: its header ("P5 width height maxval") and samples, most significant
// byte first where samples take two bytes.
Bytes netpbm(const std::string& header, const Bytes& samples) {
    // The newline added after the header is the single white space that separates it from the
    // samples; the bytes after it are pixel data, whatever their value.
    Bytes file(header.begin(), header.end());
    file.push_back('\n');
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

// An uncompressed TGA file, top row first: its 18-byte header with an image id of `idLength`
// bytes, then the id and the samples as given. Type 2 is true colour (blue, green, red), 3 grey.
Bytes uncompressedTga(int type, int bitsPerPixel, int width, int height, int idLength,
                      const Bytes& samples) {
    // TGA stores 16-bit numbers with the low byte first: a width of 300 is written as 0x2C, 0x01.
    const auto low = [](int value) { return static_cast<unsigned char>(value & 0xFF); };
    const auto high = [](int value) { return static_cast<unsigned char>(value >> 8); };
    // Byte 0 is the id's length, byte 2 the image type, bytes 12 to 15 width and height, byte 16
    // the bits per pixel. The 0x20 in the last byte marks the top row as first; without it the
    // rows would count from the bottom.
    Bytes file = {low(idLength),
                  0,
                  low(type),
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  low(width),
                  high(width),
                  low(height),
                  high(height),
                  low(bitsPerPixel),
                  0x20};
    // The id sits between header and samples. Its filler differs from the sample values used in
    // the tests, so a decoder that failed to skip it would give wrong pixels.
    file.insert(file.end(), static_cast<std::size_t>(idLength), '#');
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

// A run-length encoded Radiance HDR file 8 pixels wide: its header, then scanlines as stored.
Bytes hdr(int height, const Bytes& scanlines) {
    // "-Y" before "+X" means rows from top to bottom and pixels from left to right. Eight is the
    // smallest width for which stb reads run-length encoded scanlines.
    const std::string header =
        "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X 8\n";
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), scanlines.begin(), scanlines.end());
    return file;
}

// A scanline's start (2, 2, then its width), then red, green, blue and the exponent, each one
// run of 8: mantissa 128 with exponent 128 is 0.5.
const Bytes HalfGreyScanline = {2, 2, 0, 8, 0x88, 128, 0x88, 128, 0x88, 128, 0x88, 128};

// Red, green / blue, yellow.
const Bytes FourColours = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};

// JPEG is left out because these rows compare exactly; it has a test with a tolerance further
// down. The row names become parts of test names, where GoogleTest takes letters and digits but no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Formats, Decode,
    ::testing::Values(
        encodedPattern("PngGrey", Encoding::Png, 1),
        encodedPattern("PngGreyAlpha", Encoding::Png, 2),
        encodedPattern("PngRgb", Encoding::Png, 3), encodedPattern("PngRgba", Encoding::Png, 4),
        encodedPattern("Bmp24", Encoding::Bmp, 3), encodedPattern("Bmp32", Encoding::Bmp, 4),
        encodedPattern("TgaGrey", Encoding::Tga, 1), encodedPattern("TgaRgba", Encoding::Tga, 4),
        DecodeCase{"PngPalette", [] { return fixture("palette.png"); }, glm::uvec2(2, 2),
                   FourColours},
        DecodeCase{"Gif", [] { return fixture("four-colours.gif"); }, glm::uvec2(2, 2),
                   FourColours},
        // 16-bit samples 0x1234 0x5678 0x9ABC 0xDEF0 and 0xFEDC 0xBA98 0x7654 0x3210 keep their
        // high bytes.
        DecodeCase{"Png16Bit", [] { return fixture("rgba16.png"); }, glm::uvec2(2, 1),
                   Bytes{0x12, 0x56, 0x9A, 0xDE, 0xFE, 0xBA, 0x76, 0x32}},
        DecodeCase{"Pgm",
                   [] {
                       return netpbm("P5 2 1 255", {0x12, 0xAB});
                   },
                   glm::uvec2(2, 1), Bytes{0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB, 255}},
        // stb_image widens 16-bit PNM files wrongly when asked for four channels.
        DecodeCase{"Pgm16Bit",
                   [] {
                       // With the most significant byte first, the samples are 0x1234 and 0xABCD,
                       // and their high bytes 0x12 and 0xAB are what remains in eight bits.
                       return netpbm("P5 2 1 65535", {0x12, 0x34, 0xAB, 0xCD});
                   },
                   glm::uvec2(2, 1), Bytes{0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB, 255}},
        DecodeCase{"Ppm16Bit",
                   [] {
                       // Six samples of two bytes make two pixels, one above the other. The high
                       // bytes 0x12, 0x56, 0x9A form the upper pixel and 0xDE, 0xFE, 0xBA the
                       // lower.
                       return netpbm("P6 1 2 65535", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE,
                                                      0xF0, 0xFE, 0xDC, 0xBA, 0x98});
                   },
                   glm::uvec2(1, 2), Bytes{0x12, 0x56, 0x9A, 255, 0xDE, 0xFE, 0xBA, 255}},
        DecodeCase{"TgaUncompressedWithId",
                   [] {
                       // The samples are blue, green, red, so 1, 2, 3 comes out as 3, 2, 1. The id
                       // of 3 bytes has to be skipped first.
                       return uncompressedTga(2, 24, 2, 1, 3, {1, 2, 3, 4, 5, 6});
                   },
                   glm::uvec2(2, 1), Bytes{3, 2, 1, 255, 6, 5, 4, 255}},
        DecodeCase{"PgmWithComment",
                   [] { return netpbm("P5 # made by hand\n2 1 255", {0x12, 0xAB}); },
                   glm::uvec2(2, 1), Bytes{0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB, 255}},
        // 0.5 with stb's gamma of 2.2 is 186.
        DecodeCase{"HdrRunLength", [] { return hdr(1, HalfGreyScanline); }, glm::uvec2(8, 1),
                   [] {
                       // Worked out at once, unlike the file: 0.5 to the power 1/2.2 is about
                       // 0.7297, times 255 is about 186.1, and rounding gives 186 for all eight
                       // pixels.
                       Bytes pixels;
                       for (int pixel = 0; pixel < 8; ++pixel)
                           pixels.insert(pixels.end(), {186, 186, 186, 255});
                       return pixels;
                   }()}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixtures are what their names say: IHDR's bit depth and colour type.
TEST(DecodeFixtures, HaveTheirPngLayouts) {
    // IHDR's data begins at byte 16 with four bytes each of width and height, which puts the bit
    // depth at 24 and the colour type at 25. Colour type 3 is a palette, 6 is red, green, blue and
    // alpha.
    const Bytes palette = fixture("palette.png"), deep = fixture("rgba16.png");
    EXPECT_EQ(palette[24], 8);
    EXPECT_EQ(palette[25], 3);
    EXPECT_EQ(deep[24], 16);
    EXPECT_EQ(deep[25], 6);
    const Bytes gif = fixture("four-colours.gif");
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
}

TEST(DecodeJpeg, ComesBackCloseWithOpaqueAlpha) {
    constexpr int Side = 16;
    // One flat colour has no edges to blur, so what loss remains comes from rounding in the colour
    // conversion and stays small. JPEG stores no alpha, which is why exactly 255 is expected.
    Bytes source(Side * Side * 3);
    for (std::size_t i = 0; i < source.size(); i += 3) {
        source[i] = 200;
        source[i + 1] = 40;
        source[i + 2] = 90;
    }
    const Image image = decoded(encode(Encoding::Jpg, Side, Side, 3, source));
    EXPECT_EQ(image.getSize(), glm::uvec2(Side, Side));
    const Bytes pixels = pixelsOf(image);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_NEAR(pixels[i], 200, 3);
        EXPECT_NEAR(pixels[i + 1], 40, 3);
        EXPECT_NEAR(pixels[i + 2], 90, 3);
        EXPECT_EQ(pixels[i + 3], 255);
    }
}

TEST(DecodeFailure, KeepsSizeAndChannelsButDropsThePixels) {
    Image image = decoded(encode(Encoding::Png, PatternWidth, PatternHeight, 4, pattern(4)));
    const Bytes noImage = {'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'};
    // A failed load into an image that held a picture drops the pixels but leaves the old size, so
    // success has to be judged by the return value and not by getSize.
    EXPECT_EQ(stderrOf([&] { EXPECT_FALSE(image.loadFromMemory(noImage.data(), 8)); }),
              FailedLoad + "unknown image type\n");
    EXPECT_EQ(image.getSize(), glm::uvec2(PatternWidth, PatternHeight));
    EXPECT_EQ(image.getChannelCount(), 4);
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(image.getPixelsPtr(), nullptr); }), EmptyPixels);
}

// One row of the table of refused inputs. The reason is the bare text; expectRefusedWith puts the
// fixed beginning before it and the newline after it, and compares the whole line.
struct BadInputCase {
    const char* name;
    std::function<Bytes()> bytes;
    const char* reason;
};
class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, FailsWithTheDecodersReason) {
    gorv::test::expectRefusedWith(GetParam().bytes(), GetParam().reason);
}

// Four channels are used because the decoded pixels then equal pattern(4) byte for byte, with
// nothing spread or filled in.
Bytes smallPng() {
    return encode(Encoding::Png, PatternWidth, PatternHeight, 4, pattern(4));
}

// Offsets in a PNG: the signature, then IHDR (length, type, 13 bytes of data, CRC), then IDAT.
constexpr std::size_t IhdrWidth = 16, IhdrCrc = 29, IdatData = 41;

// The length must not exceed the number of bytes, as the end iterator is computed without a check.
Bytes prefix(const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// Takes its own copy, so the caller's bytes stay as they were; at() throws for an offset past the
// end instead of writing there.
Bytes withByte(Bytes bytes, std::size_t offset, unsigned char value) {
    bytes.at(offset) = value;
    return bytes;
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on each run, and rows
// may expect reasons that depend on them, such as a marker type. The head counts towards the
// total: 512 bytes behind "BM" are 2 plus 510.
Bytes randomBytes(unsigned seed, std::size_t count, const std::string& head = "") {
    std::mt19937 generator(seed);
    Bytes bytes(head.begin(), head.end());
    while (bytes.size() < count)
        bytes.push_back(static_cast<unsigned char>(generator()));
    return bytes;
}

// Each damage is aimed at one stage. The cut at IdatData + 4 = 45 leaves 4 bytes of image data
// where the chunk's length promises more. Setting the top byte of the big-endian width to 0x7F
// turns 3 into 0x7F000003, over two thousand million pixels. A zero as the first byte of the image
// data is no valid zlib header.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadInputCase{"Nothing", [] { return Bytes(); }, "unknown image type"},
        BadInputCase{"RandomBytes", [] { return randomBytes(1, 4096); }, "unknown image type"},
        BadInputCase{"PngSignatureThenNothing", [] { return prefix(smallPng(), 8); },
                     "first not IHDR"},
        BadInputCase{"PngCutInsideImageData", [] { return prefix(smallPng(), IdatData + 4); },
                     "outofdata"},
        BadInputCase{"PngDataDamagedUnderItsCrc",
                     [] { return withByte(smallPng(), IdatData, 0x00); }, "bad zlib header"},
        BadInputCase{"PngTooWide", [] { return withByte(smallPng(), IhdrWidth, 0x7F); },
                     "too large"},
        BadInputCase{"PngSignatureThenRandom",
                     [] { return randomBytes(2, 512, "\x89PNG\r\n\x1a\n"); }, "first not IHDR"},
        BadInputCase{"GifHeaderThenRandom", [] { return randomBytes(3, 512, "GIF89a"); },
                     "too large"},
        BadInputCase{"BmpHeaderThenRandom", [] { return randomBytes(4, 512, "BM"); },
                     "unknown image type"},
        BadInputCase{"JpegStartThenRandom", [] { return randomBytes(5, 512, "\xFF\xD8\xFF"); },
                     "Unsupported marker type 0x63"},
        // A run longer than the rest of the scanline is stb's own find; a count of 0, in the
        // file or read past its end, would keep stb's decoder from ever returning.
        BadInputCase{"HdrRunPastTheScanline",
                     [] {
                         // A count above 128 is a run of count minus 128 equal values: 0x89 asks
                         // for 9 where the scanline holds 8.
                         return hdr(1, {2, 2, 0, 8, 0x89, 1});
                     },
                     "corrupt"},
        BadInputCase{"HdrCountZero",
                     [] {
                         // 0x84 fills 4 of the 8 red values, then the count 0 adds nothing, so
                         // progress would stop there.
                         return hdr(1, {2, 2, 0, 8, 0x84, 1, 0, 1});
                     },
                     "corrupt"},
        BadInputCase{"HdrCutInsideAScanline",
                     [] {
                         // Red is complete with its run of 8, and the data ends where the count
                         // for green should stand.
                         return hdr(1, {2, 2, 0, 8, 0x88, 128});
                     },
                     "corrupt"},
        BadInputCase{"HdrCountZeroInTheSecondScanline",
                     [] {
                         // The first scanline is whole and valid, so the zero count is found only
                         // if the check goes on to later scanlines.
                         Bytes scanlines = HalfGreyScanline;
                         scanlines.insert(scanlines.end(), {2, 2, 0, 8, 0});
                         return hdr(2, scanlines);
                     },
                     "corrupt"},
        // stb copies nothing of samples that end early and would return whatever the memory
        // held; the header promises more than the data holds.
        BadInputCase{"TgaTrueColourCutShort",
                     [] { return uncompressedTga(2, 32, 64, 64, 0, Bytes(8, 1)); }, "outofdata"},
        BadInputCase{"TgaGreyAlphaOneByteShortBehindItsId",
                     [] { return uncompressedTga(3, 16, 3, 2, 5, Bytes(11, 1)); }, "outofdata"},
        BadInputCase{"PgmCutShort",
                     [] {
                         // Four samples are needed and three are there. The TGA row above misses
                         // by one byte as well: 3 x 2 pixels of 2 bytes need 12, and 11 follow the
                         // id.
                         return netpbm("P5 2 2 255", {1, 2, 3});
                     },
                     "outofdata"},
        BadInputCase{"Ppm16BitCutShort",
                     [] {
                         // One pixel of three 16-bit samples needs 6 bytes; with 5, the last
                         // sample is cut in half.
                         return netpbm("P6 1 1 65535", {1, 2, 3, 4, 5});
                     },
                     "outofdata"},
        // stb does not take a digit in the last byte as part of a number: 7 by 5 pixels, none.
        BadInputCase{"PgmEndingInsideItsHeader",
                     [] { return Bytes{'P', '5', '7', '\n', '5', ','}; }, "outofdata"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut before IEND's type is complete fails; stb_image reads no CRC, so one cut short of the
// last CRC still decodes.
TEST(TruncatedPng, FailsWithAReasonLineAtEveryCut) {
    const Bytes png = smallPng();
    // The last cut tried is 5 bytes short of the whole file. Adding 4 to the length, instead of
    // subtracting it from the size, keeps the unsigned comparison from wrapping.
    for (std::size_t length = 0; length + 4 < png.size(); ++length) {
        SCOPED_TRACE(length);
        Image image;
        const std::string line = stderrOf([&] {
            EXPECT_FALSE(image.loadFromMemory(png.data(), static_cast<unsigned int>(length)));
        });
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix. The reason itself varies with the cut and is left open.
        EXPECT_EQ(line.rfind(FailedLoad, 0), 0u) << line;
        EXPECT_EQ(line.back(), '\n');
    }
}

TEST(PngCrc, IsNotCheckedByTheDecoder) {
    const Bytes png = smallPng();
    // The complement differs from the old byte whatever its value, so the CRC is certain to be
    // wrong.
    const Bytes wrongCrc = withByte(png, IhdrCrc, static_cast<unsigned char>(~png[IhdrCrc]));
    EXPECT_EQ(pixelsOf(decoded(wrongCrc)), pattern(4));
}

std::istringstream streamOf(const Bytes& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

TEST(LoadFromStream, ReadsTheWholeStreamWhereverItStood) {
    const Bytes png = smallPng();
    std::istringstream middle = streamOf(png);
    // Leaves the stream halfway through the file, so a load that read on from the current position
    // would miss the signature.
    middle.ignore(static_cast<std::streamsize>(png.size() / 2));
    std::istringstream atEnd = streamOf(png);
    atEnd.ignore(static_cast<std::streamsize>(png.size()));
    // Skipping exactly the stream's length does not yet set the end-of-file flag; peeking past the
    // last byte does, without marking the stream as failed. The assertion below makes sure of that
    // state.
    atEnd.peek();
    ASSERT_TRUE(atEnd.eof() && !atEnd.fail());
    for (std::istringstream* stream : {&middle, &atEnd}) {
        Image image;
        EXPECT_TRUE(image.load(*stream));
        EXPECT_EQ(pixelsOf(image), pattern(4));
    }
}

TEST(LoadFromStream, ReadsAFileStream) {
    std::ifstream file(fs::path(GORV_TEST_DATA_DIR) / "palette.png", std::ios::binary);
    Image image;
    EXPECT_TRUE(image.load(file));
    EXPECT_EQ(pixelsOf(image), FourColours);
}

// An empty stream is not a failed one: it reaches the decoder with no bytes and gets the usual
// reason line, while a failed stream throws.
TEST(LoadFromStream, EmptyStreamFailsWithTheDecodersReason) {
    std::istringstream empty;
    Image image;
    EXPECT_EQ(stderrOf([&] { EXPECT_FALSE(image.load(empty)); }),
              FailedLoad + "unknown image type\n");
}

TEST(LoadFromStream, FailedStreamThrowsLengthErrorAndLeavesTheImage) {
    ScratchFolder folder;
    // Opening a file that does not exist sets the fail bit, which is the state under test.
    std::ifstream missing(folder.path() / "missing.png", std::ios::binary);
    ASSERT_TRUE(missing.fail());
    Image image = decoded(smallPng());
    try {
        image.load(missing);
        FAIL() << "no exception";
    } catch (const std::length_error& error) {
        // The text is libstdc++'s own for a vector asked to be larger than it can be, so this line
        // ties the test to that library.
        EXPECT_STREQ(error.what(), "cannot create std::vector larger than max_size()");
    }
    // After the exception the image keeps its size and its pixels, whereas a failed decode drops
    // the pixels.
    EXPECT_EQ(image.getSize(), glm::uvec2(PatternWidth, PatternHeight));
    EXPECT_EQ(pixelsOf(image), pattern(4));
}

// One row per writer. The signature is a std::string because TGA's contains zero bytes; a
// tolerance above 0 marks a lossy format and also selects an opaque picture.
struct SaveCase {
    const char* extension;
    std::string signature;
    int tolerance;
};
class SaveByExtension : public ::testing::TestWithParam<SaveCase> {};

// A different grey in each row, so that JPEG keeps the rows apart, and a different alpha per
// pixel for the formats that keep it.
Image rowsOfGrey(bool opaque) {
    constexpr unsigned Side = 16;
    Bytes pixels;
    for (unsigned row = 0; row < Side; ++row)
        for (unsigned column = 0; column < Side; ++column) {
            // Rows step by 15, from 0 to 225, well beyond the JPEG tolerance of 3, so a row in the
            // wrong place is noticed. Alpha runs from 100 to 130 when it is not opaque.
            const auto grey = static_cast<unsigned char>(row * 15);
            const auto alpha = static_cast<unsigned char>(opaque ? 255 : 100 + row + column);
            pixels.insert(pixels.end(), {grey, grey, grey, alpha});
        }
    return Image(glm::uvec2(Side, Side), pixels.data());
}

Bytes rowsReversed(const Image& image) {
    const Bytes pixels = pixelsOf(image);
    const std::size_t stride = image.getSize().x * 4;
    Bytes reversed;
    // Tests the unsigned row before lowering it, so 16 rows are visited as 15 down to 0 and an
    // image without rows not at all.
    for (std::size_t row = image.getSize().y; row-- > 0;)
        reversed.insert(reversed.end(), pixels.begin() + row * stride,
                        pixels.begin() + (row + 1) * stride);
    return reversed;
}

TEST_P(SaveByExtension, ReplacesTheFileWithTheRowsReversed) {
    ScratchFolder folder;
    const fs::path path = folder.path() / (std::string("picture") + GetParam().extension);
    // The old content is longer than the encoded picture, so leftovers from it would show in the
    // size check below.
    std::ofstream(path) << std::string(100000, 'x');
    // JPEG drops alpha and decodes as 255, so the lossy case has to start from an opaque picture
    // to compare equal.
    const bool lossy = GetParam().tolerance > 0;
    const Image image = rowsOfGrey(lossy);

    EXPECT_EQ(stderrOf([&] { image.saveToFile(path); }), "");

    const Bytes file = readFile(path);
    ASSERT_LT(file.size(), 100000u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + GetParam().signature.size()),
              GetParam().signature);
    // saveToFile writes the bottom row first, so the file, read back top row first, matches the
    // source with its rows reversed.
    expectBytesNear(pixelsOf(decoded(file)), rowsReversed(image), GetParam().tolerance);
}

// The TGA signature is given an explicit length of 3, since a plain literal would end at its first
// zero byte. Test names skip the extension's dot.
INSTANTIATE_TEST_SUITE_P(Writers, SaveByExtension,
                         ::testing::Values(SaveCase{".png", "\x89PNG\r\n\x1a\n", 0},
                                           SaveCase{".jpg", "\xFF\xD8\xFF", 3},
                                           SaveCase{".bmp", "BM", 0},
                                           // Image type 10: run-length encoded true colour.
                                           SaveCase{".tga", std::string("\0\0\x0A", 3), 0}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

TEST(SaveToFile, RedOverBlueComesOutBlueOverRed) {
    ScratchFolder folder;
    // One pixel wide and two high, the smallest picture in which a vertical flip can be seen.
    const unsigned char redOverBlue[] = {255, 0, 0, 255, 0, 0, 255, 255};
    Image(glm::uvec2(1, 2), redOverBlue).saveToFile(folder.path() / "flipped.png");
    EXPECT_EQ(pixelsOf(decoded(readFile(folder.path() / "flipped.png"))),
              Bytes({0, 0, 255, 255, 255, 0, 0, 255}));
}

struct RefusedCase {
    const char* name;
    const char* fileName;
    const char* line;
};
class SaveRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SaveRefused, WritesTheQuotedExtensionAndNoFile) {
    ScratchFolder folder;
    EXPECT_EQ(stderrOf([&] { rowsOfGrey(true).saveToFile(folder.path() / GetParam().fileName); }),
              GetParam().line);
    // The extension is judged before any file is created, so a refusal leaves nothing behind.
    EXPECT_TRUE(folder.isEmpty());
}

// Extensions are compared with their case, and the last dot decides. A name that is just ".png"
// has no extension by the rules of std::filesystem. The double quotes and backslash escapes inside
// the single quotes match the way a path is written to a stream.
INSTANTIATE_TEST_SUITE_P(
    Extensions, SaveRefused,
    ::testing::Values(
        RefusedCase{"UpperCase", "picture.PNG", "Format not supported: '\".PNG\"'\n"},
        RefusedCase{"MixedCase", "picture.Jpg", "Format not supported: '\".Jpg\"'\n"},
        RefusedCase{"FourLetterJpeg", "picture.jpeg", "Format not supported: '\".jpeg\"'\n"},
        RefusedCase{"Gif", "picture.gif", "Format not supported: '\".gif\"'\n"},
        RefusedCase{"LastDotCounts", "picture.png.txt", "Format not supported: '\".txt\"'\n"},
        RefusedCase{"NoDot", "picture", "Format not supported: '\"\"'\n"},
        RefusedCase{"OnlyALeadingDot", ".png", "Format not supported: '\"\"'\n"},
        RefusedCase{"QuoteAndBackslashEscaped", "picture.p\"n\\g",
                    "Format not supported: '\".p\\\"n\\\\g\"'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveToFile, RefusesAnImageWithoutPixels) {
    ScratchFolder folder;
    Image failedDecode = decoded(smallPng());
    // The capture swallows the decoder's line. The image keeps its size of 3 by 2 without pixels,
    // so saving has to look at the pixels and not at the size.
    stderrOf([&] { failedDecode.loadFromMemory("x", 1); });
    const unsigned char pixel[4] = {};
    for (const Image& image : {Image(), Image(glm::uvec2(0, 5), pixel), failedDecode}) {
        const fs::path path = folder.path() / "empty.png";
        EXPECT_EQ(stderrOf([&] { image.saveToFile(path); }), notSavedLine(path));
        EXPECT_TRUE(folder.isEmpty());
    }
}

// One name for each supported writer, so that failures to write are tested through all four.
const char* const EveryFormat[] = {"picture.png", "picture.jpg", "picture.bmp", "picture.tga"};

TEST(SaveToFile, ReportsAFileThatCannotBeCreated) {
    ScratchFolder folder;
    for (const char* name : EveryFormat) {
        // The parent folder does not exist, so creating the file fails whatever the format.
        const fs::path path = folder.path() / "no-such-folder" / name;
        EXPECT_EQ(stderrOf([&] { rowsOfGrey(true).saveToFile(path); }),
                  notSavedLine(path, "No such file or directory"));
        EXPECT_FALSE(fs::exists(path));
    }
}

// /dev/full takes no byte: each write fails with ENOSPC. A device is written in place, never
// replaced.
TEST(SaveToFile, ReportsAWriteThatFailsThroughALinkToDevFull) {
    ScratchFolder folder;
    for (const char* name : EveryFormat) {
        const fs::path link = folder.path() / name;
        // The link's name supplies the extension that selects the writer; /dev/full itself has
        // none.
        fs::create_symlink("/dev/full", link);
        EXPECT_EQ(stderrOf([&] { rowsOfGrey(true).saveToFile(link); }),
                  notSavedLine(link, "No space left on device"));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST(SaveToFile, WritesThroughALinkAndKeepsThePermissions) {
    ScratchFolder folder;
    const fs::path file = folder.path() / "real.png", link = folder.path() / "link.png";
    std::ofstream(file) << "old";
    // Sets the mode explicitly, so the check does not depend on the umask; a file replaced by a
    // new one would be likely to show a different mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(file, link);
    EXPECT_EQ(stderrOf([&] { rowsOfGrey(true).saveToFile(link); }), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(pixelsOf(decoded(readFile(file))), rowsReversed(rowsOfGrey(true)));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Two entries, the file and the link, mean that no helper file was left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// A tmpfs of 64 KiB mounted on a scratch folder, for as long as the object lives. Mounting needs
// the right to, which CI has as root.
class SmallFileSystem {
public:
    SmallFileSystem() {
        // errno is copied straight after the call because later library calls may change it. A
        // failed mount is no error here; the test asks mounted() and skips.
        m_mounted = mount("tmpfs", m_folder.path().c_str(), "tmpfs", 0, "size=64k") == 0;
        m_error = m_mounted ? 0 : errno;
    }
    ~SmallFileSystem() {
        // The unmount runs before m_folder is destroyed, as a destructor's body precedes its
        // members. MNT_DETACH lets it succeed while something in the file system is still in use.
        if (m_mounted)
            umount2(m_folder.path().c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    std::string whyNot() const { return std::strerror(m_error); }
    const fs::path& path() const { return m_folder.path(); }

    // Fills the file system up to `spare` bytes, in a file of its own.
    void fill(std::size_t spare) {
        const std::uintmax_t available = fs::space(path()).available;
        // Guards the subtraction below, which is unsigned and would wrap. A fatal assertion leaves
        // this method only, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(available, spare);
        std::ofstream filler(path() / "filler", std::ios::binary);
        filler << std::string(available - spare, 'f');
        // Closing flushes the buffer, so a write that fails at the very end is seen by the check
        // that follows.
        filler.close();
        ASSERT_TRUE(filler) << "filling the file system failed";
    }

private:
    // Declared first, so the folder exists when the constructor's body mounts on it.
    ScratchFolder m_folder;
    bool m_mounted = false;
    int m_error = 0;
};

// Noise keeps the encoded files larger than a page, the room left on the file system.
Image noise() {
    // 64 x 64 x 4 gives 16384 random bytes, which hardly compress. The temporary lives until the
    // constructor has copied from it.
    constexpr unsigned Side = 64;
    return Image(glm::uvec2(Side, Side), randomBytes(7, Side * Side * 4).data());
}

TEST(SaveToFile, OnAFullFileSystemLeavesTheOldFileAndNoPartialOne) {
    SmallFileSystem small;
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << small.whyNot();
    // The old files have to be written before the filler takes the room.
    for (const char* name : EveryFormat) {
        std::ofstream(small.path() / name) << "old " << name;
    }
    ASSERT_NO_FATAL_FAILURE(small.fill(4096));
    for (const char* name : EveryFormat) {
        SCOPED_TRACE(name);
        const fs::path existing = small.path() / name;
        const fs::path created = small.path() / ("new-" + std::string(name));
        // Tries both replacing an old file and creating a new one; the old content must survive,
        // and the new name must not appear.
        for (const fs::path& path : {existing, created})
            EXPECT_EQ(stderrOf([&] { noise().saveToFile(path); }),
                      notSavedLine(path, "No space left on device"));
        const Bytes kept = readFile(existing);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "old " + std::string(name));
        EXPECT_FALSE(fs::exists(created));
    }
    // Four old files and the filler make five; a sixth entry would be a partial or temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(small.path()), fs::directory_iterator()), 5);
}

// The decodes of every fuzzing input and finding, and of every prefix of them, under two fill
// patterns of the allocator (glibc's and AddressSanitizer's, whichever is in use), in processes
// of their own.
std::string digestsWithFill(int fill) {
    // The variables are set in the command, so they reach the child process and not this one.
    // ASAN_OPTIONS keeps what the shell already has and appends to it. The size limit is raised
    // because AddressSanitizer by default fills just the beginning of a large block.
    std::string command =
        "MALLOC_PERTURB_=" + std::to_string(fill) +
        " ASAN_OPTIONS=\"${ASAN_OPTIONS}:malloc_fill_byte=" + std::to_string(fill) +
        ":max_malloc_fill_size=2147483647\" " + GORV_IMAGE_DIGESTS;
    // Both runs must name the files in the same order, since their outputs are compared line by
    // line. Names are quoted for the shell, and the .md files are left out.
    for (const char* folder : {"corpus", "findings"})
        for (const auto& entry : fs::directory_iterator(fs::path(GORV_FUZZ_INPUTS_DIR) / folder))
            if (entry.path().extension() != ".md")
                command += " '" + entry.path().string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // This text holds no newline, so the caller's count of lines fails and the test does not pass
    // on nothing.
    if (!pipe)
        return "no process";
    std::string output;
    char buffer[4096];
    // Reads until the child closes its output; closing the pipe earlier could end the child in the
    // middle of writing.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    // A crash or a sanitizer report gives a non-zero status and fails the test even if both
    // outputs agree.
    EXPECT_EQ(pclose(pipe), 0);
    return output;
}

TEST(DecodeDeterminism, NoPixelComesFromUnwrittenMemory) {
    // 0x55 and 0xAA differ in all eight bits, so a byte taken from unwritten memory differs
    // between the runs.
    const std::string first = digestsWithFill(0x55), second = digestsWithFill(0xAA);
    // Two empty outputs would be equal as well; the lower bound makes sure that many decodes took
    // place.
    ASSERT_GT(std::count(first.begin(), first.end(), '\n'), 1000);
    std::istringstream firstLines(first), secondLines(second);
    // Comparing by line shows the first decode that differs instead of two huge strings. If the
    // second output ends early, b comes back empty and the comparison fails.
    for (std::string a, b; std::getline(firstLines, a);) {
        std::getline(secondLines, b);
        ASSERT_EQ(a, b);
    }
    // The loop ends with the first output, so lines left over in the second have to be looked for
    // separately.
    std::string extra;
    EXPECT_FALSE(std::getline(secondLines, extra)) << extra;
}

} // namespace
