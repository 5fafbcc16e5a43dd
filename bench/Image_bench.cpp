/*
 * Pairs each gorv::Image operation with a direct stb call on the same data, so that the two times
 * can be compared. Each benchmark prepares its input before it calls measure, and the lambda holds
 * the work under test. The two encoders write to the same temporary path and remove the file after
 * their runs.
 */
#include <benchmark/benchmark.h>
#include <filesystem>
#include <stb_image.h>
#include <stb_image_write.h>
#include <string>

#include <gorv/Graphics/Image.hpp>

#include "support/Measure.hpp"
#include "support/TestPicture.hpp"

// Decoding and encoding a 1024 by 1024 PNG through gorv::Image beside stb called directly.
namespace {

using gorv::bench::PictureSide;

constexpr int Rgba = 4;

std::filesystem::path outputPath() {
    return std::filesystem::temp_directory_path() / "gorv-bench-image.png";
}

const char* const DecodeThroughImage = "decodePng1024/gorv::Image::loadFromMemory";
void decodeThroughImage(benchmark::State& state) {
    const gorv::bench::Bytes& png = gorv::bench::pngFile();
    // Lives outside the lambda, so each pass loads into the same object instead of a fresh one.
    gorv::Image image;
    gorv::bench::measure(state, DecodeThroughImage, 1, [&] {
        if (!image.loadFromMemory(png.data(), static_cast<unsigned int>(png.size())))
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.getPixelsPtr());
    });
}
BENCHMARK(decodeThroughImage)->Name(DecodeThroughImage)->Unit(benchmark::kMillisecond);

const char* const DecodeThroughStb = "decodePng1024/baseline:stbi_load_from_memory";
void decodeThroughStb(benchmark::State& state) {
    const gorv::bench::Bytes& png = gorv::bench::pngFile();
    gorv::bench::measure(state, DecodeThroughStb, 1, [&] {
        int width = 0, height = 0, channels = 0;
        // Passing Rgba makes stb deliver four bytes a pixel whatever the file holds; channels gets
        // the file's own count.
        stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                                &height, &channels, Rgba);
        if (!pixels)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(pixels);
        // The caller owns stb's buffer, so each pass frees it; after a failed decode this gets
        // null, which does nothing.
        stbi_image_free(pixels);
    });
}
BENCHMARK(decodeThroughStb)->Name(DecodeThroughStb)->Unit(benchmark::kMillisecond);

// Both write the file with the rows flipped, as Image::saveToFile does.
const char* const EncodeThroughImage = "encodePng1024/gorv::Image::saveToFile";
void encodeThroughImage(benchmark::State& state) {
    const gorv::bench::Bytes pixels = gorv::bench::picture();
    const gorv::Image image(glm::uvec2(PictureSide, PictureSide), pixels.data());
    const std::filesystem::path path = outputPath();
    gorv::bench::measure(state, EncodeThroughImage, 1, [&] { image.saveToFile(path); });
    std::filesystem::remove(path);
}
BENCHMARK(encodeThroughImage)->Name(EncodeThroughImage)->Unit(benchmark::kMillisecond);

const char* const EncodeThroughStb = "encodePng1024/baseline:stbi_write_png";
void encodeThroughStb(benchmark::State& state) {
    const gorv::bench::Bytes pixels = gorv::bench::picture();
    const std::string path = outputPath().string();
    gorv::bench::measure(state, EncodeThroughStb, 1, [&] {
        // stb keeps this flag in a global, so the benchmark sets it itself and does not depend on
        // what ran before.
        stbi_flip_vertically_on_write(1);
        // The last argument is the distance in bytes between rows: 1024 pixels of 4 bytes make
        // 4096.
        if (!stbi_write_png(path.c_str(), PictureSide, PictureSide, Rgba, pixels.data(),
                            PictureSide * Rgba))
            state.SkipWithError("not written");
    });
    std::filesystem::remove(path);
}
BENCHMARK(encodeThroughStb)->Name(EncodeThroughStb)->Unit(benchmark::kMillisecond);

} // namespace
