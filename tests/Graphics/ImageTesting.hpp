#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include <gorv/Graphics/Image.hpp>

#include "support/Stderr.hpp"

// Helpers shared by the image tests.
namespace gorv::test {

using Bytes = std::vector<unsigned char>;

inline const std::string FailedLoad = "Failed to load image from memory. Reason: ";

inline const std::string EmptyPixels = "Trying to access the pixels of an empty image\n";

inline bool loadBytes(Image& image, const Bytes& bytes) {
    return image.loadFromMemory(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Width x height x 4 bytes, or nothing for an image without pixels.
inline Bytes pixelsOf(const Image& image) {
    const unsigned char* pixels = image.getPixelsPtr();
    if (!pixels)
        return {};
    return Bytes(pixels, pixels + std::size_t{image.getSize().x} * image.getSize().y * 4);
}

// The bytes are refused with exactly the reason's line, and the image stays without a size.
inline void expectRefusedWith(const Bytes& bytes, const std::string& reason) {
    Image image;
    EXPECT_EQ(stderrOf([&] { EXPECT_FALSE(loadBytes(image, bytes)); }), FailedLoad + reason + "\n");
    EXPECT_EQ(image.getSize(), glm::uvec2(0, 0));
}

// Equal sizes, and every byte within the tolerance of its expected value.
inline void expectBytesNear(const Bytes& actual, const Bytes& expected, int tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "byte " << i;
}

} // namespace gorv::test
