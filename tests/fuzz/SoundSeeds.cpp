#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Audio/WavFile.hpp"

// Writes the sound fuzzer's seeds into the folder given: one short WAV file of each sample
// format that the tests' writer knows, with samples across the whole range.
namespace {

using gorv::test::WavFormat;

struct Seed {
    const char* name;
    WavFormat format;
};

constexpr Seed Seeds[] = {
    {"unsigned8.wav", WavFormat::Unsigned8}, {"signed16.wav", WavFormat::Signed16},
    {"signed24.wav", WavFormat::Signed24},   {"signed32.wav", WavFormat::Signed32},
    {"float32.wav", WavFormat::Float32},     {"alaw.wav", WavFormat::ALaw},
    {"mulaw.wav", WavFormat::MuLaw},
};

gorv::test::Frames ramp() {
    gorv::test::Frames frames;
    for (int step = 0; step < 32; ++step) {
        const auto level = static_cast<std::int16_t>(-32768 + step * 2114);
        frames.push_back({level, static_cast<std::int16_t>(-1 - level)});
    }
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    for (const Seed& seed : Seeds) {
        const std::vector<std::uint8_t> file = gorv::test::wavFile(ramp(), seed.format);
        std::ofstream(std::string(argv[1]) + "/" + seed.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    return 0;
}
