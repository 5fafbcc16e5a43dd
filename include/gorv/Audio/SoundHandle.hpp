#pragma once

#include <atomic>

namespace gorv {

class AudioChannel;

// The application's hold on one sound started by AudioSystem::playSound, shared with the audio
// system. It refers to the channel that plays the sound until the sound ends or is halted; the
// audio system then switches it, once, to its inert channel, so that the handle stays safe to
// use, reports Stopped and reaches no mixer channel. Releasing the handle leaves its sound
// playing. A handle must not be used after its audio system is destroyed.
class SoundHandle {
public:
    explicit SoundHandle(AudioChannel& channel);

    SoundHandle(const SoundHandle&) = delete;
    SoundHandle& operator=(const SoundHandle&) = delete;

    // The channel through which the sound is controlled: pause, play (to resume), stop,
    // volume, panning, status.
    AudioChannel& get();

private:
    friend class AudioSystem;

    // Switched by the mixer's thread while the application's thread reads it.
    std::atomic<AudioChannel*> m_channel;
};

} // namespace gorv
