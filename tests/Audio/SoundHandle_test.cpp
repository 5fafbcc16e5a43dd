/*
 * Follows a handle from its sound's channel to the inert one, whether the sound ends by itself, is
 * stopped at once or fades out. Each test starts with a fresh audio system, so its first free
 * channel is 0. Sounds that end on the mixer's thread are awaited with finishes() before their
 * handles are checked.
 */
#include <gtest/gtest.h>
#include <type_traits>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "Sound.hpp"

namespace {

using gorv::AudioChannel;
using gorv::SoundHandle;
using gorv::TimeSpan;
using gorv::test::finishes;
using Status = AudioChannel::Status;
using Handle = std::shared_ptr<SoundHandle>;

static_assert(!std::is_copy_constructible_v<SoundHandle>);
static_assert(!std::is_copy_assignable_v<SoundHandle>);

using SoundHandleTest = gorv::test::AudioTest;

TEST_F(SoundHandleTest, ASoundThatEndsByItselfSwitchesItsHandleOnTheMixersThread) {
    const Handle ended = playBrief();
    ASSERT_TRUE(finishes(ended));
    EXPECT_EQ(ended->get().getStatus(), Status::Stopped);

    const Handle next = playEndlessly(-1);
    EXPECT_EQ(next->get().getChannel(), 0) << "the ended sound's channel is free again";
    // The old handle must not follow the new sound that now has its former channel.
    EXPECT_EQ(ended->get().getChannel(), -1);
    EXPECT_EQ(ended->get().getStatus(), Status::Stopped);
}

TEST_F(SoundHandleTest, ControlsItsSoundThroughItsChannel) {
    const Handle handle = playEndlessly(9);
    // Comparing addresses shows that the handle gives the audio system's own channel object, not a
    // copy.
    EXPECT_EQ(&handle->get(), &audio.at(9));
    handle->get().pause();
    EXPECT_EQ(handle->get().getStatus(), Status::Paused);
    handle->get().play(1, TimeSpan::Zero);
    EXPECT_EQ(handle->get().getStatus(), Status::Playing);
    EXPECT_EQ(&handle->get(), &audio.at(9));
}

TEST_F(SoundHandleTest, StopWithoutFadeSwitchesTheHandleBeforeItReturns) {
    for (bool paused : {false, true}) {
        const Handle handle = playEndlessly(-1);
        if (paused)
            handle->get().pause();
        handle->get().stop(TimeSpan::Zero);
        EXPECT_EQ(handle->get().getChannel(), -1) << "paused: " << paused;
        // Read without polling: the system must have dropped its reference by the time stop
        // returns.
        EXPECT_EQ(handle.use_count(), 1) << "paused: " << paused;
    }
}

TEST_F(SoundHandleTest, AFadeOutSwitchesTheHandleOnlyWhenTheFadeHasEnded) {
    const Handle handle = playEndlessly(-1);
    // Long enough for the two checks below to run while the sound is still fading.
    handle->get().stop(TimeSpan::fromMilliseconds(300));
    EXPECT_EQ(handle->get().getChannel(), 0);
    EXPECT_EQ(handle->get().getStatus(), Status::Playing);
    EXPECT_TRUE(finishes(handle));
}

TEST_F(SoundHandleTest, HandlesWhoseSoundsEndedShareTheOneInertChannel) {
    const Handle first = playBrief();
    const Handle second = playBrief();
    ASSERT_TRUE(finishes(first));
    ASSERT_TRUE(finishes(second));
    EXPECT_EQ(&first->get(), &second->get());
    first->get().setVolume(0.5f);
    EXPECT_EQ(second->get().getVolume(), 0.5f);
}

} // namespace
