/*
 * Checks the pairing of mixer channels with the handles that playSound returns. A started sound
 * gets a handle that the system also lists and whose get() leads to one of the 32 channels. Once
 * the sound has been retired, the handle leads to a shared inert channel numbered -1 and the list
 * drops its reference, which the tests read from use_count. Ends arrive through the mixer's
 * finished callback, on its own thread or inside a halting call; a sound whose end goes unreported
 * is retired by the next start on its channel.
 */
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "Sound.hpp"

namespace {

using gorv::AudioChannel;
using gorv::AudioSystem;
using gorv::SoundBuffer;
using gorv::SoundHandle;
using gorv::TimeSpan;
using gorv::test::blip;
using gorv::test::finishes;
using gorv::test::Frame;
using gorv::test::Frames;
using gorv::test::soundOf;
using gorv::test::tone;
using Status = AudioChannel::Status;
using Handle = std::shared_ptr<SoundHandle>;

// Handles give out references to channels inside the system, as the address checks below show, so
// it must stay where it was built.
static_assert(!std::is_copy_constructible_v<AudioSystem>);
static_assert(!std::is_move_constructible_v<AudioSystem>);
static_assert(!std::is_copy_assignable_v<AudioSystem>);

// The list holds one reference to each handle it lists; the test holds the other.
bool isListed(const Handle& handle) {
    // Holds only while the test keeps exactly one copy; a count of 1 means the list has let the
    // handle go. Passing by reference matters, since a copied argument would raise the count to 3.
    return handle.use_count() == 2;
}

using AudioSystemTest = gorv::test::AudioTest;

TEST_F(AudioSystemTest, OpensTheMixerAt22050HzWithBigEndian16BitStereoAnd32Channels) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16MSB);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
}

TEST_F(AudioSystemTest, HoldsThirtyTwoChannelsInTheOrderOfTheirNumbersWithDefaultSettings) {
    EXPECT_EQ(audio.size(), 32u);
    int number = 0;
    for (const AudioChannel& channel : audio) {
        EXPECT_EQ(channel.getChannel(), number++);
        EXPECT_EQ(channel.getVolume(), 1.0f);
        EXPECT_EQ(channel.getPanning(), 0.0f);
        EXPECT_EQ(channel.getNumLoops(), 1);
        EXPECT_EQ(channel.getStatus(), Status::Stopped);
    }
    EXPECT_EQ(number, 32);
    const AudioSystem& constAudio = audio;
    EXPECT_EQ(std::distance(constAudio.begin(), constAudio.end()), 32);
    EXPECT_EQ(std::distance(audio.cbegin(), audio.cend()), 32);
    EXPECT_EQ(&audio.at(31), &*std::prev(audio.end()));
    EXPECT_EQ(&constAudio.at(0), &*audio.cbegin());
    EXPECT_THROW(audio.at(32), std::out_of_range);
    EXPECT_THROW(constAudio.at(32), std::out_of_range);
}

TEST(AudioSystemLifetime, ASecondOneWhileOneExistsThrowsAndLeavesTheFirstInCharge) {
    {
        AudioSystem first;
        // The failed constructor must leave the mixer's finished callback with `first`: `finishes`
        // below depends on a report reaching it.
        EXPECT_THROW(AudioSystem second, std::logic_error);
        SoundBuffer sound = soundOf(blip());
        const Handle handle = first.playSound(sound, 1, TimeSpan::Zero, -1);
        EXPECT_TRUE(finishes(handle)) << "the first one no longer hears the mixer";
    }
    AudioSystem next;
    EXPECT_EQ(next.size(), 32u);
}

TEST_F(AudioSystemTest, FreeChannelStartsOnTheLowestFreeChannelAndListsTheHandle) {
    const Handle first = playEndlessly(-1);
    const Handle second = playEndlessly(-1);
    EXPECT_EQ(first->get().getChannel(), 0);
    EXPECT_EQ(second->get().getChannel(), 1);
    EXPECT_EQ(&second->get(), &audio.at(1));
    EXPECT_EQ(second->get().getStatus(), Status::Playing);
    EXPECT_TRUE(isListed(first));
    EXPECT_TRUE(isListed(second));
}

TEST_F(AudioSystemTest, WithAllChannelsBusyAFreeChannelRequestGivesAnUnlistedInertHandle) {
    std::vector<Handle> busy;
    for (int i = 0; i < 32; ++i)
        busy.push_back(playEndlessly(-1));
    const Handle extra = playEndlessly(-1);
    EXPECT_EQ(extra->get().getChannel(), -1);
    EXPECT_EQ(extra->get().getStatus(), Status::Stopped);
    EXPECT_EQ(extra.use_count(), 1);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(busy[i]->get().getChannel(), i);
        EXPECT_EQ(busy[i]->get().getStatus(), Status::Playing);
        EXPECT_TRUE(isListed(busy[i]));
    }
}

TEST_F(AudioSystemTest, ExplicitChannelHaltsTheSoundThereAndRetiresItsHandleBeforeListingTheNew) {
    const Handle earlier = playEndlessly(3);
    const Handle later = playEndlessly(3);
    // Checked without waiting, as the second start halts the first sound and retires its handle
    // before it returns.
    EXPECT_EQ(earlier->get().getChannel(), -1);
    EXPECT_EQ(earlier->get().getStatus(), Status::Stopped);
    EXPECT_EQ(earlier.use_count(), 1);
    EXPECT_EQ(&later->get(), &audio.at(3));
    EXPECT_EQ(later->get().getStatus(), Status::Playing);
    EXPECT_TRUE(isListed(later));
}

// SDL2_mixer 2.6 never reports a sound finished that is played twice and shorter than a mixing
// buffer; the next sound on its channel must take that channel over from its handle all the same.
class ARepeatedShortSound : public AudioSystemTest, public ::testing::WithParamInterface<int> {};

TEST_P(ARepeatedShortSound, LeavesNoHandleThatControlsTheNextSoundOnItsChannel) {
    const int requested = GetParam();
    const Handle ended = audio.playSound(brief, 2, TimeSpan::Zero, requested);
    AudioChannel& channel = ended->get();
    // A handle on the inert channel would satisfy the wait below at once, as that channel reports
    // Stopped.
    ASSERT_GE(channel.getChannel(), 0);
    // Waits on the channel's status and not with `finishes`, since an unreported end leaves the
    // handle on its channel until the next start there.
    ASSERT_TRUE(gorv::test::waitUntil([&] { return channel.getStatus() == Status::Stopped; }));
    const Handle next = playEndlessly(requested);
    ASSERT_EQ(&next->get(), &channel);
    EXPECT_EQ(ended->get().getChannel(), -1);
    EXPECT_EQ(ended.use_count(), 1);
    // The old handle now leads to the inert channel, so this stop must not reach the new sound.
    ended->get().stop(TimeSpan::Zero);
    EXPECT_EQ(next->get().getStatus(), Status::Playing);
    EXPECT_TRUE(isListed(next));
}

INSTANTIATE_TEST_SUITE_P(FirstFreeAndExplicit, ARepeatedShortSound, ::testing::Values(-1, 7));

TEST_F(AudioSystemTest, ExplicitChannelOf32OrMoreThrowsOutOfRangeAndTouchesNoSound) {
    // 31 is the highest channel number and 32 the first one refused; the sound on 31 would show
    // any damage done before the throw.
    const Handle playing = playEndlessly(31);
    EXPECT_THROW(playEndlessly(32), std::out_of_range);
    EXPECT_THROW(playEndlessly(1'000'000), std::out_of_range);
    EXPECT_EQ(playing->get().getStatus(), Status::Playing);
    EXPECT_TRUE(isListed(playing));
}

TEST_F(AudioSystemTest, AHaltedChannelRetiresOnlyTheHandlesOnIt) {
    const Handle onTwo = playEndlessly(2);
    const Handle onFive = playEndlessly(5);
    // Halting runs the mixer's finished callback within the call, so the handle is already
    // switched when the next line looks.
    audio.at(2).stop(TimeSpan::Zero);
    EXPECT_EQ(onTwo->get().getChannel(), -1);
    EXPECT_EQ(onTwo.use_count(), 1);
    EXPECT_EQ(&onFive->get(), &audio.at(5));
    EXPECT_TRUE(isListed(onFive));
}

TEST_F(AudioSystemTest, AChannelFinishedWithoutListedHandlesChangesNoHandle) {
    const Handle onFive = playEndlessly(5);
    // Started through the channel itself, the sound on channel 7 has no handle in the list, and
    // channel 9 was not started; both reports must find nothing to retire.
    audio.at(7).setSoundBuffer(&endless);
    audio.at(7).play(-1, TimeSpan::Zero);
    audio.at(7).stop(TimeSpan::Zero);
    audio.onChannelFinished(9);
    EXPECT_EQ(&onFive->get(), &audio.at(5));
    EXPECT_TRUE(isListed(onFive));
}

TEST_F(AudioSystemTest, ARepeatCountReachesTheChannelOnlyThroughAnExplicitStart) {
    const Handle free = audio.playSound(endless, 3, TimeSpan::Zero, -1);
    const Handle chosen = audio.playSound(endless, 3, TimeSpan::Zero, 6);
    // The free start leaves the channel's stored default of 1 in place, though the sound repeats
    // as asked; the start on channel 6 stores 3 - 1 = 2.
    EXPECT_EQ(free->get().getNumLoops(), 1);
    EXPECT_EQ(chosen->get().getNumLoops(), 2);
}

TEST_F(AudioSystemTest, AnEmptyBufferPlaysNothingAndLeavesTheChosenChannelAlone) {
    ::testing::internal::CaptureStderr();
    SoundBuffer empty("no such file.wav");
    ::testing::internal::GetCapturedStderr();
    const Handle playing = playEndlessly(4);
    for (int channel : {-1, 4}) {
        // The buffer has to be found empty before the chosen channel is halted, or the request for
        // channel 4 would silence the endless sound there.
        const Handle handle = audio.playSound(empty, 1, TimeSpan::Zero, channel);
        EXPECT_EQ(handle->get().getChannel(), -1) << "channel " << channel;
        EXPECT_EQ(handle.use_count(), 1) << "channel " << channel;
    }
    EXPECT_EQ(playing->get().getStatus(), Status::Playing);
    EXPECT_TRUE(isListed(playing));
    EXPECT_EQ(audio.at(0).getStatus(), Status::Stopped);
}

TEST(AudioSystemOutput, AFreeChannelPlaysTheSoundAsLoadedWithTheMixersOwnSettings) {
    // The extreme samples reveal any scaling or clipping, and no frame is wholly zero, so the
    // sound has no silence of its own that audiblePart could trim.
    const Frames sound{{100, -100}, {-32768, 32767}, {1, 2}, {12345, -12345}, {7, 0}};
    Frames repeated;
    for (int i = 0; i < 400; ++i)
        repeated.insert(repeated.end(), sound.begin(), sound.end());
    const Frames output = gorv::test::recordedOutput([&](AudioSystem& audio) {
        SoundBuffer buffer = soundOf(repeated);
        const Handle handle = audio.playSound(buffer, 1, TimeSpan::Zero, -1);
        EXPECT_TRUE(finishes(handle));
    });
    EXPECT_EQ(gorv::test::audiblePart(output), repeated);
    EXPECT_EQ(output.size() % 4096, 0u) << "not whole mixing buffers of 4096 frames";
}

TEST(AudioSystemDestruction, SwitchesTheHandlesOfPlayingAndPausedSoundsToTheInertChannel) {
    std::optional<AudioSystem> audio(std::in_place);
    SoundBuffer sound = soundOf(tone());
    SoundBuffer shortSound = soundOf(blip());
    const Handle ended = audio->playSound(shortSound, 1, TimeSpan::Zero, -1);
    ASSERT_TRUE(finishes(ended));
    // The address is taken from a retired handle while the system still exists, to be compared
    // with the other handles after the system has gone.
    AudioChannel* const inert = &ended->get();

    std::vector<Handle> handles;
    for (int channel : {0, 8, 31, 12, 4})
        handles.push_back(audio->playSound(sound, -1, TimeSpan::Zero, channel));
    // Indices follow the channel list, so these two are channels 12 and 4. A paused sound does not
    // move on and cannot end by itself, so destroying the system has to retire its handle.
    handles[3]->get().pause();
    handles[4]->get().pause();
    audio.reset();
    for (const Handle& handle : handles) {
        EXPECT_EQ(&handle->get(), inert);
        EXPECT_EQ(handle.use_count(), 1);
    }
}

// Runs every operation of the audio system and its channels with `sound`, which plays nowhere.
void expectEveryOperationToRunSilently(AudioSystem& audio, SoundBuffer& sound) {
    for (int channel : {-1, 0, 31}) {
        const Handle handle = audio.playSound(sound, -1, TimeSpan::fromMilliseconds(5), channel);
        EXPECT_EQ(handle->get().getChannel(), -1);
        EXPECT_EQ(handle.use_count(), 1);
    }
    for (AudioChannel& channel : audio) {
        channel.setSoundBuffer(&sound);
        channel.setVolume(0.5f);
        channel.setPanning(-0.5f);
        channel.play(2, TimeSpan::Zero);
        channel.pause();
        EXPECT_EQ(channel.getStatus(), Status::Stopped);
        channel.stop(TimeSpan::fromMilliseconds(10));
        channel.stop(TimeSpan::Zero);
    }
    audio.onChannelFinished(3);
    // Volume and panning are kept by the channel itself, so they hold with no mixer behind them.
    EXPECT_EQ(audio.at(3).getVolume(), 0.5f);
    EXPECT_EQ(audio.at(3).getPanning(), -0.5f);
}

TEST(AudioSystemDeathTest, WithoutAnAudioDeviceEveryOperationRunsAndNothingPlays) {
    gorv::test::inFreshProcess([] {
        // SDL reads this variable when it starts its audio subsystem, so it is set before the
        // system is built. It affects the whole process, hence the separate one.
        setenv("SDL_AUDIODRIVER", "nonexistent", 1);
        AudioSystem audio;
        EXPECT_EQ(audio.size(), 32u);
        ::testing::internal::CaptureStderr();
        SoundBuffer sound = soundOf(tone());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Failed to load sound from memory: Audio device hasn't been opened\n");
        expectEveryOperationToRunSilently(audio, sound);
    });
}

// The mixer keeps the channel count of its last opening after it has closed, but not the
// channels. The sound, loaded while the first system had the mixer open, is one the mixer would
// try to start.
TEST(AudioSystemDeathTest, AfterOneHasClosedTheNextWithoutAnAudioDeviceRunsSilently) {
    gorv::test::inFreshProcess([] {
        std::optional<AudioSystem> first(std::in_place);
        SoundBuffer sound = soundOf(tone());
        first->playSound(sound, -1, TimeSpan::Zero, 3);
        first.reset();
        // As a window does after its application's audio system has gone.
        SDL_Quit();
        // Takes effect only after SDL_Quit: with the audio subsystem still up, SDL would keep its
        // working driver and not read the variable again.
        setenv("SDL_AUDIODRIVER", "nonexistent", 1);
        AudioSystem second;
        EXPECT_EQ(second.size(), 32u);
        expectEveryOperationToRunSilently(second, sound);
    });
}

// Another user of the mixer keeps it open: after the audio system has gone, that user's channels
// still play and finish, and their reports reach no audio system.
TEST(AudioSystemDeathTest, LeavesAMixerThatStaysOpenWorkingForItsOtherUser) {
    gorv::test::inFreshProcess([] {
        // This opening has the format AudioSystem uses, so the system's own opening just adds to
        // the mixer's count, and its closing leaves the mixer open until Mix_CloseAudio below.
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 4096), 0);
        { AudioSystem audio; }
        std::vector<Uint8> samples(4096, 0x10);
        Mix_Chunk* const chunk = Mix_QuickLoad_RAW(samples.data(), Uint32(samples.size()));
        ASSERT_EQ(Mix_PlayChannel(0, chunk, -1), 0);
        // Halting calls whatever finished callback is still set; one left over from the destroyed
        // system would run here.
        Mix_HaltChannel(0);
        Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    });
}

// With the mixer mixing without pause, some of these sounds of four frames end on its thread
// before playSound has listed their handles.
TEST(AudioSystemDeathTest, AHandleWhoseSoundEndedBeforeItWasListedIsRetiredAllTheSame) {
    gorv::test::inFreshProcess([] {
        gorv::test::mixAsFastAsPossible();
        AudioSystem audio;
        SoundBuffer sound = soundOf(blip());
        for (int start = 0; start < 2000; ++start) {
            const int channel = start % 2 == 0 ? -1 : start % 32;
            const Handle handle = audio.playSound(sound, 1, TimeSpan::Zero, channel);
            // An end that came before the listing will not be reported again, so a handle missed
            // at that point would wait out the two seconds.
            ASSERT_TRUE(finishes(handle, std::chrono::seconds(2))) << "start " << start;
        }
    });
}

// Sounds of four frames played twice, most of them ending unreported on the mixer's thread.
TEST(AudioSystemDeathTest, KeepsAtMostOneHandleListedPerChannelOverManyUnreportedEnds) {
    gorv::test::inFreshProcess([] {
        gorv::test::mixAsFastAsPossible();
        AudioSystem audio;
        SoundBuffer sound = soundOf(blip());
        std::vector<Handle> handles;
        for (int start = 0; start < 10'000; ++start) {
            const int channel = start % 2 == 0 ? -1 : start % 32;
            handles.push_back(audio.playSound(sound, 2, TimeSpan::Zero, channel));
        }
        const auto silent = [](const AudioChannel& channel) {
            return channel.getStatus() == Status::Stopped;
        };
        // Counting begins once no sound plays, so the mixer's thread no longer changes the list.
        ASSERT_TRUE(
            gorv::test::waitUntil([&] { return std::all_of(audio.begin(), audio.end(), silent); }));
        std::vector<int> listedOn(32);
        for (const Handle& handle : handles) {
            const int channel = handle->get().getChannel();
            // The odd starts put 5000 sounds on 16 channels, over 300 each, so handles that
            // nothing retired would pile up far past 1. Testing for a number of at least 0 keeps
            // the inert channel's -1 out of the index.
            if (isListed(handle) && channel >= 0)
                ++listedOn[channel];
        }
        for (int channel = 0; channel < 32; ++channel)
            EXPECT_LE(listedOn[channel], 1) << "channel " << channel;
    });
}

} // namespace
