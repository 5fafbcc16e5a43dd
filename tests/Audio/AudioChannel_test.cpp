/*
 * Tests how a channel's stored settings and its play, pause and stop calls turn into SDL_mixer
 * state and into recorded samples. The fixture tests act on a channel of a live system and then
 * ask the mixer itself what happened, in places planting a marker volume with Mix_Volume to see
 * whether a call overwrites it. The later tests run a whole AudioSystem inside recordedOutput,
 * wait for the sound to finish and examine the frames that came out. Settings are made before a
 * sound starts, so that its first frame already carries them.
 */
#include <SDL_mixer.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "Sound.hpp"
#include "support/FloatBits.hpp"

namespace {

using gorv::AudioChannel;
using gorv::AudioSystem;
using gorv::SoundBuffer;
using gorv::TimeSpan;
using gorv::test::audiblePart;
using gorv::test::finishes;
using gorv::test::Frame;
using gorv::test::Frames;
using gorv::test::PanLevel;
using gorv::test::recordedOutput;
using gorv::test::soundOf;
using gorv::test::tone;
using Status = AudioChannel::Status;

static_assert(std::is_trivially_copyable_v<AudioChannel>);

// Non-zero yet shorter than one millisecond, so a fade choice based on whole milliseconds would
// mistake it for no fade.
constexpr TimeSpan HalfAMillisecond{5'000};

TEST(AudioChannelDefaults, StandForNoMixerChannelAtFullVolumeCentredWithOneLoop) {
    const AudioChannel channel;
    EXPECT_EQ(channel.getChannel(), -1);
    EXPECT_EQ(channel.getVolume(), 1.0f);
    EXPECT_EQ(channel.getPanning(), 0.0f);
    // A loop count of 1 marks a channel that has stored no start: play(1, ...) stores 0, so later
    // tests can tell the two apart.
    EXPECT_EQ(channel.getNumLoops(), 1);
    EXPECT_EQ(channel.getStatus(), Status::Stopped);
}

class AudioChannelTest : public gorv::test::AudioTest {
protected:
    // The audio system's shared inert channel, reached as an application reaches it: through a
    // handle whose sound has ended.
    AudioChannel& inertChannel() {
        // The handle dies when this function returns; the reference stays usable because the
        // handle merely leads to the inert channel and does not own it.
        const auto handle = playBrief();
        EXPECT_TRUE(finishes(handle));
        return handle->get();
    }

    void startEndlessly(AudioChannel& target) {
        target.setSoundBuffer(&endless);
        target.play(-1, TimeSpan::Zero);
        ASSERT_EQ(target.getStatus(), Status::Playing);
    }

    AudioChannel& channel = audio.at(2);
};

struct VolumeCase {
    float volume;
    int mixerVolume;
};
void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << "volume " << c.volume << " gives " << c.mixerVolume;
}
class MixerVolume : public AudioChannelTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolume, IsTheVolumeTimes128TruncatedThenLimitedWhileTheVolumeIsKeptAsGiven) {
    channel.setVolume(GetParam().volume);
    // The bits are compared because NaN is unequal to itself, so EXPECT_EQ on the floats would
    // fail for the NaN case.
    EXPECT_EQ(gorv::test::bitsOf(channel.getVolume()), gorv::test::bitsOf(GetParam().volume));
    EXPECT_EQ(Mix_Volume(channel.getChannel(), -1), GetParam().mixerVolume);
}

// 0.999 * 128 is 127.872 and gives 127; 1.01 * 128 is 129.28 and is limited to 128; -0.2 * 128 is
// -25.6 and becomes 0. The lower limit matters because Mix_Volume treats a negative value as a
// query and would leave the old volume in place.
INSTANTIATE_TEST_SUITE_P(Table, MixerVolume,
                         ::testing::Values(VolumeCase{1.0f, 128}, VolumeCase{0.5f, 64},
                                           VolumeCase{0.999f, 127}, VolumeCase{0.1f, 12},
                                           VolumeCase{1.01f, 128}, VolumeCase{-0.2f, 0},
                                           VolumeCase{2.0f, 128}, VolumeCase{-1.0f, 0},
                                           VolumeCase{0.0f, 0}, VolumeCase{NAN, 0}));

struct LoopCase {
    int loops;
    int numLoops;
};
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.loops << " plays give " << c.numLoops;
}
class RepeatCount : public AudioChannelTest, public ::testing::WithParamInterface<LoopCase> {};

// The mixer counts repeats after the first play, hence 3 plays store 2. A count of 0 is stored as
// 0, just like 1, and -7 becomes -1, the mixer's value for endless.
TEST_P(RepeatCount, OfAFreshStartIsThePlayCountLessOneAndMinusOneForEndless) {
    channel.setSoundBuffer(&endless);
    channel.play(GetParam().loops, TimeSpan::Zero);
    EXPECT_EQ(channel.getNumLoops(), GetParam().numLoops);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatCount,
                         ::testing::Values(LoopCase{3, 2}, LoopCase{2, 1}, LoopCase{1, 0},
                                           LoopCase{0, 0}, LoopCase{-1, -1}, LoopCase{-7, -1}));

TEST_F(AudioChannelTest, PanningIsKeptWithinMinusOneToOne) {
    for (float panning : {-3.0f, -1.0f, -0.25f, 0.75f, 1.0f, 7.5f}) {
        channel.setPanning(panning);
        EXPECT_EQ(channel.getPanning(), std::clamp(panning, -1.0f, 1.0f)) << panning;
    }
    // std::clamp hands NaN back unchanged, as both its comparisons are false, so the centre
    // expected for NaN needs a check of its own.
    channel.setPanning(NAN);
    EXPECT_EQ(channel.getPanning(), 0.0f);
}

TEST_F(AudioChannelTest, PlayWithoutASoundDoesNothingEvenOnAPausedChannel) {
    startEndlessly(channel);
    channel.pause();
    // Clearing the buffer leaves the paused sound on the mixer channel. The missing buffer takes
    // precedence over the paused state, so the play below does not resume it.
    channel.setSoundBuffer(nullptr);
    channel.play(1, TimeSpan::Zero);
    EXPECT_EQ(channel.getStatus(), Status::Paused);

    ::testing::internal::CaptureStderr();
    SoundBuffer empty(nullptr, 0);
    ::testing::internal::GetCapturedStderr();
    for (AudioChannel* silent : {&audio.at(5), &audio.at(6)}) {
        silent->setSoundBuffer(silent == &audio.at(5) ? nullptr : &empty);
        silent->play(1, TimeSpan::Zero);
        EXPECT_EQ(silent->getStatus(), Status::Stopped);
        EXPECT_EQ(silent->getNumLoops(), 1);
    }
}

TEST_F(AudioChannelTest, PlayWhilePlayingStoresNothingAndAppliesNoSetting) {
    channel.setSoundBuffer(&endless);
    channel.play(3, TimeSpan::Zero);
    // Plants a volume the channel knows nothing of. Had the second play applied the stored 1.0,
    // the mixer would report 128 rather than 10, and a stored loop count of -1 would show in place
    // of 3 - 1 = 2.
    Mix_Volume(channel.getChannel(), 10);
    channel.play(-1, TimeSpan::Zero);
    EXPECT_EQ(channel.getNumLoops(), 2);
    EXPECT_EQ(Mix_Volume(channel.getChannel(), -1), 10);
}

TEST_F(AudioChannelTest, PlayOnAPausedChannelResumesIgnoringLoopsAndFadeAndReappliesTheVolume) {
    channel.setVolume(0.5f);
    channel.setSoundBuffer(&endless);
    channel.play(3, TimeSpan::Zero);
    channel.pause();
    ASSERT_EQ(channel.getStatus(), Status::Paused);
    // The planted 10 must give way to 0.5 * 128 = 64, which shows that resuming applies the stored
    // volume again. The loop count stays at 3 - 1 = 2, and no fade begins although 500 ms are
    // asked for.
    Mix_Volume(channel.getChannel(), 10);
    channel.play(-1, TimeSpan::fromMilliseconds(500));
    EXPECT_EQ(channel.getStatus(), Status::Playing);
    EXPECT_EQ(channel.getNumLoops(), 2);
    EXPECT_EQ(Mix_FadingChannel(channel.getChannel()), MIX_NO_FADING);
    EXPECT_EQ(Mix_Volume(channel.getChannel(), -1), 64);
}

TEST_F(AudioChannelTest, ASpanOfUnderAMillisecondStillSelectsTheFadingCalls) {
    channel.setSoundBuffer(&endless);
    channel.play(-1, HalfAMillisecond);
    EXPECT_EQ(Mix_FadingChannel(channel.getChannel()), MIX_FADING_IN);
    channel.stop(HalfAMillisecond);
    EXPECT_EQ(Mix_FadingChannel(channel.getChannel()), MIX_FADING_OUT);

    AudioChannel& other = audio.at(3);
    startEndlessly(other);
    EXPECT_EQ(Mix_FadingChannel(other.getChannel()), MIX_NO_FADING);
}

TEST_F(AudioChannelTest, ANegativeFadeOutEndsTheSoundAtOnce) {
    const auto handle = audio.playSound(endless, -1, TimeSpan::Zero, 4);
    handle->get().stop(TimeSpan::fromMilliseconds(-100));
    EXPECT_TRUE(finishes(handle, std::chrono::seconds(2)));
}

TEST_F(AudioChannelTest, ANewSoundBufferWaitsForTheNextFreshStart) {
    SoundBuffer next = soundOf(tone());
    startEndlessly(channel);
    Mix_Chunk* const playing = Mix_GetChunk(channel.getChannel());
    channel.setSoundBuffer(&next);
    EXPECT_EQ(Mix_GetChunk(channel.getChannel()), playing);
    EXPECT_EQ(channel.getStatus(), Status::Playing);
    // The stop is needed because play does nothing on a playing channel; it takes a fresh start to
    // hand the new buffer's chunk to the mixer.
    channel.stop(TimeSpan::Zero);
    channel.play(1, TimeSpan::Zero);
    EXPECT_NE(Mix_GetChunk(channel.getChannel()), playing);
}

TEST_F(AudioChannelTest, TheInertChannelReachesNoMixerChannelAndKeepsItsSettings) {
    AudioChannel& inert = inertChannel();
    // To SDL_mixer, channel -1 means all channels, or for a start the first free one. The running
    // sound on channel 0 is the witness: had an inert call passed its -1 on, this sound would be
    // paused, faded or halted, or a second channel would start.
    startEndlessly(audio.at(0));
    inert.setSoundBuffer(&endless);
    inert.play(1, TimeSpan::Zero);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a channel started";
    inert.pause();
    EXPECT_EQ(Mix_Paused(-1), 0) << "a channel paused";
    inert.setVolume(0.25f);
    inert.setPanning(-2.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 128) << "a channel's volume changed";
    inert.stop(TimeSpan::fromMilliseconds(100));
    EXPECT_EQ(Mix_FadingChannel(0), MIX_NO_FADING) << "a channel fades out";
    inert.stop(TimeSpan::Zero);
    EXPECT_EQ(audio.at(0).getStatus(), Status::Playing) << "a channel was halted";
    EXPECT_EQ(inert.getStatus(), Status::Stopped);
    EXPECT_EQ(inert.getChannel(), -1);
    EXPECT_EQ(inert.getVolume(), 0.25f);
    EXPECT_EQ(inert.getPanning(), -1.0f);
    EXPECT_EQ(inert.getNumLoops(), 1);
}

// What the mixer writes for a steady sound at PanLevel played on a channel with the given
// settings: the panning bytes come out as 100 times their value, the volume as its 128ths.
struct LevelCase {
    std::string name;
    float volume;
    float panning;
    Frame written;
};
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "volume " << c.volume << ", panning " << c.panning;
}
class OutputLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OutputLevel, OfASteadySoundFollowsThePanningBytesAndTheMixerVolume) {
    constexpr std::size_t Length = 2000;
    const LevelCase level = GetParam();
    const Frames output = recordedOutput([&](AudioSystem& audio) {
        SoundBuffer sound = soundOf(Frames(Length, Frame{PanLevel, PanLevel}));
        // playSound below names channel 0 so that the sound runs on the channel where these
        // settings were made.
        audio.at(0).setVolume(level.volume);
        audio.at(0).setPanning(level.panning);
        const auto handle = audio.playSound(sound, 1, TimeSpan::Zero, 0);
        EXPECT_TRUE(finishes(handle));
    });
    EXPECT_EQ(audiblePart(output), Frames(Length, level.written));
}

// The expected pairs follow right = the whole part of 255 * (panning + 1) / 2 and left = 255 -
// right. At 0 that is 127.5, so 127 and 128, times 100; at 0.25 it is 159.375, so 159 and 96.
// Volume 0.1 is 12 of 128: 25500 * 12 / 128 = 2390.625, written as 2390.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputLevel,
    ::testing::Values(LevelCase{"CentreIsNotQuiteEven", 1.0f, 0.0f, {12800, 12700}},
                      LevelCase{"NaNIsTheCentre", 1.0f, NAN, {12800, 12700}},
                      LevelCase{"FullLeft", 1.0f, -1.0f, {25500, 0}},
                      LevelCase{"BeyondFullLeft", 1.0f, -3.0f, {25500, 0}},
                      LevelCase{"AlmostFullLeft", 1.0f, -0.99f, {25400, 100}},
                      LevelCase{"HalfLeft", 1.0f, -0.5f, {19200, 6300}},
                      LevelCase{"QuarterRight", 1.0f, 0.25f, {9600, 15900}},
                      LevelCase{"HalfRight", 1.0f, 0.5f, {6400, 19100}},
                      LevelCase{"FullRight", 1.0f, 1.0f, {0, 25500}},
                      LevelCase{"BeyondFullRight", 1.0f, 2.0f, {0, 25500}},
                      LevelCase{"HalfVolumeHalves", 0.5f, 0.0f, {6400, 6350}},
                      LevelCase{"TenthVolumeIsTwelve128ths", 0.1f, -1.0f, {2390, 0}},
                      LevelCase{"VolumeAboveOneIsFull", 2.0f, -1.0f, {25500, 0}}),
    [](const auto& info) { return info.param.name; });

// A click followed by silence, so that each play of it can be counted in the output. Longer
// than a mixing buffer: SDL2_mixer 2.6 never reports a repeated sound finished whose last play
// starts and ends within one buffer.
Frames click() {
    Frames frames(5000);
    std::fill_n(frames.begin(), 100, Frame{PanLevel, PanLevel});
    return frames;
}

int clicksIn(const Frames& output) {
    int clicks = 0;
    Frame previous;
    for (const Frame& frame : output) {
        // Counts steps from silence to sound, so the 100 loud frames of a click count once.
        // `previous` has to begin silent for a click in the very first frame to count.
        if (previous == Frame{} && !(frame == Frame{}))
            ++clicks;
        previous = frame;
    }
    return clicks;
}

struct PlayCountCase {
    int loops;
    int channel;
    int plays;
};
void PrintTo(const PlayCountCase& c, std::ostream* out) {
    *out << "loops " << c.loops << " on "
         << (c.channel < 0 ? "a free channel" : "channel " + std::to_string(c.channel)) << " play "
         << c.plays;
}
class PlayCount : public ::testing::TestWithParam<PlayCountCase> {};

TEST_P(PlayCount, IsTheLoopCountWithZeroAndOneBothPlayingOnce) {
    const PlayCountCase count = GetParam();
    const Frames output = recordedOutput([&](AudioSystem& audio) {
        SoundBuffer sound = soundOf(click());
        const auto handle = audio.playSound(sound, count.loops, TimeSpan::Zero, count.channel);
        EXPECT_TRUE(finishes(handle));
    });
    EXPECT_EQ(clicksIn(output), count.plays);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayCount,
                         ::testing::Values(PlayCountCase{0, 4, 1}, PlayCountCase{1, 4, 1},
                                           PlayCountCase{3, 4, 3}, PlayCountCase{3, -1, 3},
                                           PlayCountCase{2, -1, 2}));

TEST(FadeIn, OfANegativeSpanPlaysTheSoundAtFullLevel) {
    const Frames sound(2000, Frame{PanLevel, PanLevel});
    const Frames output = recordedOutput([&](AudioSystem& audio) {
        SoundBuffer buffer = soundOf(sound);
        const auto handle = audio.playSound(buffer, 1, TimeSpan::fromMilliseconds(-100), -1);
        EXPECT_TRUE(finishes(handle));
    });
    EXPECT_EQ(audiblePart(output), sound);
}

TEST(FadeIn, RampsTheLevelUpToFullOverTheSpan) {
    const Frames output = recordedOutput([](AudioSystem& audio) {
        SoundBuffer sound = soundOf(Frames(33075, Frame{PanLevel, PanLevel})); // 1.5 s
        // 1000 ms are 22050 frames, about 5.4 mixing buffers of 4096. The mixer sets the fade
        // volume once per buffer, so the level climbs in steps, and the remaining 11025 or so
        // frames leave room to reach full level.
        const auto handle = audio.playSound(sound, 1, TimeSpan::fromMilliseconds(1000), -1);
        EXPECT_TRUE(finishes(handle));
    });
    // The first buffer of the fade may be mixed at volume 0 and so be silent.
    const Frames audible = audiblePart(output);
    ASSERT_LE(audible.size(), 33075u);
    ASSERT_GE(audible.size(), 33075u - 4096u);
    EXPECT_LT(audible.front().left, PanLevel / 2);
    EXPECT_EQ(audible.back(), (Frame{PanLevel, PanLevel}));
    int levels = 1;
    for (std::size_t i = 1; i < audible.size(); ++i) {
        ASSERT_GE(audible[i].left, audible[i - 1].left) << "frame " << i;
        // Adds 1 for each frame whose level differs from the one before, as true converts to 1. A
        // single jump from quiet to full would give 2, hence the minimum of 3.
        levels += audible[i].left != audible[i - 1].left;
    }
    EXPECT_GE(levels, 3) << "a ramp, not a step";
}

} // namespace
