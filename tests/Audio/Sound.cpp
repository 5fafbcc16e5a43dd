/*
 * Supplies the audio tests with short sounds and turns the mixer's recorded output back into
 * frames that can be compared. The environment has to be set before SDL's audio starts, and the
 * output is read and trimmed once the mixer has finished writing it.
 */
#include "Sound.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include <gorv/Audio/AudioChannel.hpp>

namespace gorv::test {

namespace {

constexpr std::size_t BytesPerFrame = 4;

} // namespace

Frames tone() {
    return Frames(11025, Frame{1000, -1000});
}

Frames blip() {
    return Frames(4, Frame{1000, 1000});
}

SoundBuffer soundOf(const Frames& frames) {
    const std::vector<std::uint8_t> file = wavFile(frames);
    return SoundBuffer(file.data(), file.size());
}

void recordOutputTo(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

void mixAsFastAsPossible() {
    recordOutputTo("/dev/null");
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

Frames readOutput(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    Frames frames;
    // Adding to i, rather than subtracting from the size, keeps an empty file from wrapping
    // around; an incomplete last frame is dropped.
    for (std::size_t i = 0; i + BytesPerFrame <= bytes.size(); i += BytesPerFrame) {
        frames.push_back({static_cast<std::int16_t>(bytes[i] << 8 | bytes[i + 1]),
                          static_cast<std::int16_t>(bytes[i + 2] << 8 | bytes[i + 3])});
    }
    return frames;
}

std::string outputFileOfThisTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".raw";
    // Parameterised tests have slashes in their names, which would be taken for directories.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

Frames audiblePart(const Frames& output) {
    const auto audible = [](const Frame& frame) { return !(frame == Frame{}); };
    const auto first = std::find_if(output.begin(), output.end(), audible);
    // base() points one past the last audible frame. In pure silence first is end() and last is
    // begin(), so the result is empty.
    const auto last = std::find_if(output.rbegin(), output.rend(), audible).base();
    return first < last ? Frames(first, last) : Frames{};
}

bool finishes(const std::shared_ptr<SoundHandle>& handle, std::chrono::milliseconds limit) {
    return waitUntil([&] { return handle->get().getChannel() < 0 && handle.use_count() == 1; },
                     limit);
}

} // namespace gorv::test
