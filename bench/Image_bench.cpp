#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <stb_image.h>
#include <stb_image_write.h>
#include <vector>

#include <gorv/Graphics/Image.hpp>

// Decoding and encoding a 1024 by 1024 PNG through gorv::Image beside stb called directly.
namespace {

constexpr int Side = 1024;
constexpr int Rgba = 4;

using Bytes = std::vector<unsigned char>;

// Smooth gradients with a little noise, so that the file compresses about as a photograph does
// rather than to almost nothing.
Bytes picture() {
    Bytes pixels(std::size_t{Side} * Side * Rgba);
    std::uint32_t noise = 12345;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int jitter = static_cast<int>(noise >> 28);
            unsigned char* pixel = &pixels[(std::size_t{Side} * y + x) * Rgba];
            pixel[0] = static_cast<unsigned char>(x / 4 + jitter);
            pixel[1] = static_cast<unsigned char>(y / 4 + jitter);
            pixel[2] = static_cast<unsigned char>((x + y) / 8 + jitter);
            pixel[3] = 255;
        }
    return pixels;
}

void appendTo(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data),
                  static_cast<unsigned char*>(data) + size);
}

const Bytes& pngFile() {
    static const Bytes file = [] {
        const Bytes pixels = picture();
        Bytes png;
        stbi_write_png_to_func(appendTo, &png, Side, Side, Rgba, pixels.data(), Side * Rgba);
        return png;
    }();
    return file;
}

std::filesystem::path outputPath() {
    return std::filesystem::temp_directory_path() / "gorv-bench-image.png";
}

void decodeThroughImage(benchmark::State& state) {
    const Bytes& png = pngFile();
    gorv::Image image;
    for (auto _ : state) {
        if (!image.loadFromMemory(png.data(), static_cast<unsigned int>(png.size())))
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.getPixelsPtr());
    }
}
BENCHMARK(decodeThroughImage)
    ->Name("decodePng1024/gorv::Image::loadFromMemory")
    ->Unit(benchmark::kMillisecond);

void decodeThroughStb(benchmark::State& state) {
    const Bytes& png = pngFile();
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                                &height, &channels, Rgba);
        if (!pixels)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}
BENCHMARK(decodeThroughStb)
    ->Name("decodePng1024/baseline:stbi_load_from_memory")
    ->Unit(benchmark::kMillisecond);

// Both write the file with the rows flipped, as Image::saveToFile does.
void encodeThroughImage(benchmark::State& state) {
    const Bytes pixels = picture();
    const gorv::Image image(glm::uvec2(Side, Side), pixels.data());
    const std::filesystem::path path = outputPath();
    for (auto _ : state)
        image.saveToFile(path);
    std::filesystem::remove(path);
}
BENCHMARK(encodeThroughImage)
    ->Name("encodePng1024/gorv::Image::saveToFile")
    ->Unit(benchmark::kMillisecond);

void encodeThroughStb(benchmark::State& state) {
    const Bytes pixels = picture();
    const std::string path = outputPath().string();
    for (auto _ : state) {
        stbi_flip_vertically_on_write(1);
        if (!stbi_write_png(path.c_str(), Side, Side, Rgba, pixels.data(), Side * Rgba))
            state.SkipWithError("not written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(encodeThroughStb)
    ->Name("encodePng1024/baseline:stbi_write_png")
    ->Unit(benchmark::kMillisecond);

} // namespace
