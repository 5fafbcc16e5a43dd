#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <stb_image.h>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <gorv/Graphics/Image.hpp>

#include "Graphics/ImageTesting.hpp"

namespace {

namespace fs = std::filesystem;
using gorv::Image;
using gorv::test::Bytes;
using gorv::test::FailedLoad;
using gorv::test::loadBytes;
using gorv::test::pixelsOf;
using gorv::test::readFile;
using gorv::test::stderrOf;

const fs::path FuzzInputs = GORV_FUZZ_INPUTS_DIR;

// The levels by which libjpeg's result may differ from stb_image's: both round their inverse
// DCT, upsampling and colour conversion their own way.
constexpr int Levels = 2;

// stb_image's RGBA, for the files on which it was the framework's decoder.
Bytes decodedByStb(const Bytes& file, glm::uvec2& size) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                            &height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
    if (!pixels)
        return {};
    size = glm::uvec2(width, height);
    Bytes rgba(pixels, pixels + std::size_t{size.x} * size.y * 4);
    stbi_image_free(pixels);
    return rgba;
}

void expectAsStbDecodes(const Bytes& file) {
    glm::uvec2 stbSize(0, 0);
    const Bytes expected = decodedByStb(file, stbSize);
    Image image;
    ASSERT_TRUE(loadBytes(image, file));
    EXPECT_EQ(image.getChannelCount(), 4);
    ASSERT_EQ(image.getSize(), stbSize);
    gorv::test::expectBytesNear(pixelsOf(image), expected, Levels);
}

class SeedJpeg : public ::testing::TestWithParam<const char*> {};

TEST_P(SeedJpeg, DecodesWithinTwoLevelsOfStb) {
    expectAsStbDecodes(readFile(FuzzInputs / "corpus" / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Corpus, SeedJpeg,
                         ::testing::Values("baseline.jpg", "grey.jpg", "progressive.jpg"),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

// Files libjpeg writes in each colour space, with or without the Adobe marker that tells
// decoders which one it is.
struct ColourSpaceCase {
    const char* name;
    J_COLOR_SPACE input;
    int channels;
    J_COLOR_SPACE stored;
    bool adobeMarker;
};
class JpegColourSpace : public ::testing::TestWithParam<ColourSpaceCase> {};

constexpr int OddWidth = 37, OddHeight = 23;

// Smooth ramps in every channel, so that lossy coding keeps them close.
Bytes ramps(int channels) {
    Bytes samples;
    for (int y = 0; y < OddHeight; ++y)
        for (int x = 0; x < OddWidth; ++x)
            for (int channel = 0; channel < channels; ++channel)
                samples.push_back(static_cast<unsigned char>(40 + 4 * x + 3 * y + 25 * channel));
    return samples;
}

Bytes encodeWithLibjpeg(const ColourSpaceCase& encoding) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = OddWidth;
    info.image_height = OddHeight;
    info.input_components = encoding.channels;
    info.in_color_space = encoding.input;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, encoding.stored);
    info.write_Adobe_marker = encoding.adobeMarker;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes samples = ramps(encoding.channels);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &samples[std::size_t{info.next_scanline} * OddWidth * encoding.channels];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

TEST_P(JpegColourSpace, ConvertsAsStbDid) {
    expectAsStbDecodes(encodeWithLibjpeg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, JpegColourSpace,
    ::testing::Values(ColourSpaceCase{"Grey", JCS_GRAYSCALE, 1, JCS_GRAYSCALE, false},
                      ColourSpaceCase{"YCbCr", JCS_RGB, 3, JCS_YCbCr, false},
                      ColourSpaceCase{"RgbAdobe", JCS_RGB, 3, JCS_RGB, true},
                      // Component ids 'R', 'G' and 'B' alone say RGB.
                      ColourSpaceCase{"RgbByComponentIds", JCS_RGB, 3, JCS_RGB, false},
                      ColourSpaceCase{"CmykAdobe", JCS_CMYK, 4, JCS_CMYK, true},
                      ColourSpaceCase{"YcckAdobe", JCS_CMYK, 4, JCS_YCCK, true},
                      // Without the marker stb reads four channels as YCbCr and a fourth.
                      ColourSpaceCase{"FourChannelsWithoutAdobe", JCS_CMYK, 4, JCS_YCCK, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The markers up to the first scan of a one-channel picture of the size, with no scan data:
// a quantisation table of ones, the frame (baseline 0xC0 or progressive 0xC2) and the first
// scan's header.
Bytes headersOnly(unsigned char frame, unsigned width, unsigned height) {
    Bytes file(7 + 64, 1);
    const unsigned char start[] = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    std::copy(std::begin(start), std::end(start), file.begin());
    const auto high = [](unsigned value) { return static_cast<unsigned char>(value >> 8); };
    const auto low = [](unsigned value) { return static_cast<unsigned char>(value & 0xFF); };
    file.insert(file.end(), {0xFF, frame, 0, 11, 8, high(height), low(height), high(width),
                             low(width), 1, 1, 0x11, 0});
    const unsigned char lastCoefficient = frame == 0xC2 ? 0 : 63;
    file.insert(file.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, lastCoefficient, 0});
    return file;
}

struct RefusedCase {
    const char* name;
    Bytes file;
    const char* reason;
};
class RefusedJpeg : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedJpeg, FailsWithLibjpegsReason) {
    gorv::test::expectRefusedWith(GetParam().file, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedJpeg,
    ::testing::Values(
        RefusedCase{"StartMarkerOnly", {0xFF, 0xD8}, "JPEG datastream contains no image"},
        // stb reads fill bytes before the start marker; libjpeg, which the data goes to, not.
        RefusedCase{"FillBytesBeforeTheStart",
                    {0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xD9},
                    "Not a JPEG file: starts with 0xff 0xff"},
        // 65000 x 65000 x 4 bytes are more than an int counts, which stb refused too.
        RefusedCase{"PictureBeyondAnInt", headersOnly(0xC0, 65000, 65000), "too large"},
        // A progressive file keeps all its coefficients, here 800 MB, beyond the memory cap.
        RefusedCase{"ProgressiveBeyondTheMemoryCap", headersOnly(0xC2, 20000, 20000),
                    "Backing store not supported"}),
    [](const auto& info) { return std::string(info.param.name); });

// The inputs on which stb_image's JPEG decoder corrupted or read memory outside its buffers.
TEST(JpegFindings, DecodeOrFailWithALine) {
    int findings = 0;
    for (const auto& entry : fs::directory_iterator(FuzzInputs / "findings")) {
        if (entry.path().extension() != ".jpg")
            continue;
        ++findings;
        SCOPED_TRACE(entry.path().filename());
        const Bytes file = readFile(entry.path());
        Image image;
        bool decoded = false;
        const std::string line = stderrOf([&] { decoded = loadBytes(image, file); });
        if (decoded)
            EXPECT_FALSE(pixelsOf(image).empty());
        else
            EXPECT_EQ(line.rfind(FailedLoad, 0), 0u) << line;
    }
    EXPECT_GT(findings, 0);
}

} // namespace
