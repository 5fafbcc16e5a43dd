#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include <gorv/Graphics/Image.hpp>

// Helpers shared by the image tests.
namespace gorv::test {

using Bytes = std::vector<unsigned char>;

inline const std::string FailedLoad = "Failed to load image from memory. Reason: ";

template <typename Action> std::string stderrOf(Action&& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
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

} // namespace gorv::test
