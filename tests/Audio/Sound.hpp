#pragma once

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Audio/SoundHandle.hpp>

#include "WavFile.hpp"
#include "support/FreshProcess.hpp"

namespace gorv::test {

// The mixer's panning scales a sample by byte / 255, so this level comes out as 100 times the
// byte.
constexpr std::int16_t PanLevel = 25'500;

// Half a second of sound; played endlessly it outlasts every test.
Frames tone();

// Far shorter than one mixing buffer: it ends in the first buffer mixed after its start.
Frames blip();

// Must run while an audio system exists: the mixer loads into its output format.
SoundBuffer soundOf(const Frames& frames);

// Makes the mixer of this process write its output to `path` through SDL's disk driver. For a
// process in which SDL's audio has not been started.
void recordOutputTo(const std::string& path);

// Makes the mixer of this process mix without pause, writing nowhere: sounds end within
// microseconds of their start, on the mixer's thread.
void mixAsFastAsPossible();

// The frames that the disk driver wrote, decoded from signed 16-bit big-endian samples.
Frames readOutput(const std::string& path);

// A file name of the running test's own, in the working directory (the build tree).
std::string outputFileOfThisTest();

// The frames of `output` from its first non-silent frame to its last one.
Frames audiblePart(const Frames& output);

// Polls `done` until it holds or `limit` has passed; returns its last result.
template <typename Condition>
bool waitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A fixture with an audio system on the process's audio driver (the dummy one by default).
class AudioTest : public ::testing::Test {
protected:
    // SDL2_mixer stamps a pause with SDL's tick count and takes a stamp of 0 for "not paused",
    // so a pause in the first millisecond after SDL's audio start would be lost.
    AudioTest() {
        while (SDL_GetTicks() == 0)
            SDL_Delay(1);
    }

    std::shared_ptr<SoundHandle> playEndlessly(int channel) {
        return audio.playSound(endless, -1, TimeSpan::Zero, channel);
    }
    std::shared_ptr<SoundHandle> playBrief() {
        return audio.playSound(brief, 1, TimeSpan::Zero, -1);
    }

    AudioSystem audio;
    SoundBuffer endless = soundOf(tone());
    SoundBuffer brief = soundOf(blip());
};

// Waits until the handle's sound has ended: the handle is on the inert channel and the audio
// system's list no longer holds it (the caller's reference is the only one left).
bool finishes(const std::shared_ptr<SoundHandle>& handle,
              std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs `run` in a fresh process whose mixer writes its output to a file of this test, and
// returns all that the mixer wrote. `run` makes the audio system, itself or through an
// application.
template <typename Run> Frames recordedOutputOf(Run run) {
    const std::string path = outputFileOfThisTest();
    std::remove(path.c_str());
    inFreshProcess([&] {
        recordOutputTo(path);
        run();
    });
    return readOutput(path);
}

// Runs `play` against an audio system that writes its output to a file of this test, in a
// fresh process, and returns all that the mixer wrote while the audio system existed.
template <typename Play> Frames recordedOutput(Play play) {
    return recordedOutputOf([&] {
        AudioSystem audio;
        play(audio);
    });
}

} // namespace gorv::test
