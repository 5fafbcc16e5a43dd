/*
 * Loads sounds from files and from memory and checks that they play, or what a failed load leaves
 * behind. The fixture's audio system exists before a buffer is loaded, and plays() then tells
 * whether the buffer holds a sound. The format tests compare recorded samples with the ones put
 * in, while the failure tests capture stderr around the constructor and expect the exact message.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <type_traits>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "Sound.hpp"

namespace {

using gorv::AudioChannel;
using gorv::SoundBuffer;
using gorv::TimeSpan;
using gorv::test::Frame;
using gorv::test::Frames;
using gorv::test::wavFile;
using Status = AudioChannel::Status;

static_assert(!std::is_copy_constructible_v<SoundBuffer>);
static_assert(!std::is_copy_assignable_v<SoundBuffer>);

class SoundBufferTest : public gorv::test::AudioTest {
protected:
    // Whether the buffer plays, on the first free channel and on an explicit one.
    bool plays(SoundBuffer& buffer) {
        // Both sounds loop without end, so neither can finish before its status is read.
        const auto free = audio.playSound(buffer, -1, TimeSpan::Zero, -1);
        const auto chosen = audio.playSound(buffer, -1, TimeSpan::Zero, 20);
        const bool freePlays = free->get().getStatus() == Status::Playing;
        // A mismatch is recorded but does not end the test; the result is that of the free
        // channel.
        EXPECT_EQ(chosen->get().getStatus() == Status::Playing, freePlays);
        return freePlays;
    }

    const std::vector<std::uint8_t> wav = wavFile(Frames(11025, Frame{500, 500}));
};

TEST_F(SoundBufferTest, LoadsASoundFileHeldInMemory) {
    SoundBuffer buffer(wav.data(), wav.size());
    EXPECT_TRUE(plays(buffer));
}

TEST_F(SoundBufferTest, LoadsASoundFile) {
    const std::string path = gorv::test::outputFileOfThisTest() + ".wav";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the buffer reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    SoundBuffer buffer(path);
    // Removed before playing: the loaded buffer must not depend on its file any more.
    std::remove(path.c_str());
    EXPECT_TRUE(plays(buffer));
}

struct WavCase {
    const char* name;
    gorv::test::WavFormat format;
    int tolerance; // of each played sample, from the format's precision
};
class WavSampleFormat : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavSampleFormat, PlaysTheSamplesOfTheFile) {
    // Neither channel is zero, so audiblePart cuts off no frame of the sound. In Unsigned8 the
    // left sample becomes (8000 >> 8) + 128 = 159, which stands for 31 * 256 = 7936, so that
    // format may be off by up to a step of 256.
    const Frames sound(2000, Frame{8000, -12000});
    const Frames output = gorv::test::recordedOutput([&](gorv::AudioSystem& audio) {
        const std::vector<std::uint8_t> file = wavFile(sound, GetParam().format);
        SoundBuffer buffer(file.data(), file.size());
        // The audio system is destroyed soon after this lambda returns, so without the wait the
        // recording could end before the sound does.
        EXPECT_TRUE(gorv::test::finishes(audio.playSound(buffer, 1, TimeSpan::Zero, -1)));
    });
    const Frames played = gorv::test::audiblePart(output);
    // A fatal check, since the loop indexes both vectors with the same i.
    ASSERT_EQ(played.size(), sound.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_NEAR(played[i].left, sound[i].left, GetParam().tolerance) << "frame " << i;
        ASSERT_NEAR(played[i].right, sound[i].right, GetParam().tolerance) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WavSampleFormat,
                         ::testing::Values(WavCase{"Unsigned8", gorv::test::WavFormat::Unsigned8,
                                                   256},
                                           WavCase{"Signed16", gorv::test::WavFormat::Signed16, 0},
                                           WavCase{"Signed24", gorv::test::WavFormat::Signed24, 0},
                                           WavCase{"Signed32", gorv::test::WavFormat::Signed32, 0},
                                           WavCase{"Float32", gorv::test::WavFormat::Float32, 0},
                                           WavCase{"ALaw", gorv::test::WavFormat::ALaw, 512},
                                           WavCase{"MuLaw", gorv::test::WavFormat::MuLaw, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundBufferFailure : public SoundBufferTest {
protected:
    // Takes the constructor's arguments as a pack, so one helper serves paths and memory. The
    // capture ends before plays() runs, so the message holds just what was written while loading.
    template <typename... Source> std::string failingLoadMessage(Source... source) {
        ::testing::internal::CaptureStderr();
        SoundBuffer buffer(source...);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(plays(buffer)) << "an empty buffer played";
        return message;
    }
};

TEST_F(SoundBufferFailure, OfAFileWritesTheMixersReasonAndLeavesTheBufferEmpty) {
    EXPECT_EQ(failingLoadMessage(std::filesystem::path("no such sound.wav")),
              "Failed to load sound from \"no such sound.wav\": Couldn't open no such sound.wav\n");
}

TEST_F(SoundBufferFailure, OfBytesThatAreNoSoundWritesTheMixersReasonAndLeavesTheBufferEmpty) {
    const std::string text = "plain text, not a sound";
    EXPECT_EQ(failingLoadMessage(static_cast<const void*>(text.data()), text.size()),
              "Failed to load sound from memory: Unrecognized audio format\n");
}

// Fewer than the 12 bytes that the mixer reads to tell the format: it fails before it would
// close its source, so these cases showed leaks of the source and of a file's descriptor.
const std::string FewBytesOfAnUnknownFormat("OggS\0\0\0\0", 8);

TEST_F(SoundBufferFailure, OfAFewBytesOfAnUnknownFormatWritesTheMixersReason) {
    EXPECT_EQ(failingLoadMessage(static_cast<const void*>(FewBytesOfAnUnknownFormat.data()),
                                 FewBytesOfAnUnknownFormat.size()),
              "Failed to load sound from memory: Couldn't read first 12 bytes of audio data\n");
}

// The iterator's own descriptor is counted too, equally in each call, so only the difference
// between two counts has a meaning.
std::size_t openDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST_F(SoundBufferFailure, OfAFileClosesTheFile) {
    const std::string path = gorv::test::outputFileOfThisTest() + ".ogg";
    // Streaming a std::string writes all 8 bytes, the zeros included.
    std::ofstream(path, std::ios::binary) << FewBytesOfAnUnknownFormat;
    const std::size_t before = openDescriptors();
    // One descriptor leaked per load would raise the count by 100.
    for (int load = 0; load < 100; ++load)
        failingLoadMessage(std::filesystem::path(path));
    std::remove(path.c_str());
    EXPECT_EQ(openDescriptors(), before);
}

// A VOC file whose data would start beyond its end: the mixer fails without a reason of its own.
TEST_F(SoundBufferFailure, WritesOnlyTheReasonOfThisLoadNotOneOfAnEarlierFailure) {
    const std::string voc = std::string("Creative Voice File\x1a\xff\xff\x0a\x01\x29\x11", 26);
    // This load fails with a reason, which the next one must not report as its own.
    failingLoadMessage(std::filesystem::path("no such sound.wav"));
    EXPECT_EQ(failingLoadMessage(static_cast<const void*>(voc.data()), voc.size()),
              "Failed to load sound from memory: \n");
}

TEST_F(SoundBufferFailure, OfNoBytesWritesTheMixersReasonAndLeavesTheBufferEmpty) {
    EXPECT_EQ(failingLoadMessage(static_cast<const void*>(nullptr), std::size_t{0}),
              "Failed to load sound from memory: Parameter 'mem' is invalid\n");
}

} // namespace
