#include <gtest/gtest.h>
#include <vector>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "Sound.hpp"

namespace {

using gorv::AudioChannel;
using gorv::AudioSystem;
using gorv::SoundBuffer;
using gorv::TimeSpan;
using gorv::test::finishes;
using Handle = std::shared_ptr<gorv::SoundHandle>;

constexpr int Starts = 1000;
// How many of the latest handles the application's thread works on after each start.
constexpr std::size_t Polled = 40;

// Every handle is polled and set through while the mixer's thread, mixing without pause,
// switches handles of ended sounds and the application's thread halts sounds on explicit
// channels and retires the handles of sounds played twice, whose end the mixer does not report;
// ThreadSanitizer watches both.
TEST(AudioStressDeathTest, ShortSoundsEndOnTheMixersThreadWhileTheApplicationPlaysPollsAndSets) {
    gorv::test::inFreshProcess([] {
        gorv::test::mixAsFastAsPossible();
        AudioSystem audio;
        SoundBuffer brief = gorv::test::soundOf(gorv::test::blip());
        std::vector<Handle> handles;
        for (int start = 0; start < Starts; ++start) {
            const int channel = start % 3 == 0 ? start % 32 : -1;
            handles.push_back(audio.playSound(brief, start % 3, TimeSpan::Zero, channel));
            const std::size_t first = handles.size() > Polled ? handles.size() - Polled : 0;
            for (std::size_t i = first; i < handles.size(); ++i) {
                AudioChannel& polled = handles[i]->get();
                polled.setVolume(0.25f * static_cast<float>(start % 5));
                polled.setPanning(static_cast<float>(start % 3) - 1.0f);
                polled.getStatus();
                const int number = polled.getChannel();
                EXPECT_TRUE(number == -1 || &polled == &audio.at(number));
            }
        }
        // A last start on every channel retires what is left there.
        for (int channel = 0; channel < 32; ++channel)
            handles.push_back(audio.playSound(brief, 1, TimeSpan::Zero, channel));
        for (const Handle& handle : handles)
            ASSERT_TRUE(finishes(handle));
    });
}

} // namespace
