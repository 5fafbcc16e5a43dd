#pragma once

#include <gorv/System/TimeSpan.hpp>

namespace gorv {

class AudioSystem;
class SoundBuffer;

// One mixing channel of the mixer and the settings the framework keeps for it: the sound to
// play, the loop count of its last start, its volume and its panning. Every operation goes
// through the channel's number; a channel with a negative number (the audio system's inert
// channel) stands for no mixer channel, and its operations reach no mixer function, nor do those
// of a channel whose audio system could not open the mixer.
class AudioChannel {
public:
    enum class Status { Stopped = 0, Paused = 1, Playing = 2 };

    // Binds the channel to its audio system and mixer channel; nothing else changes.
    void init(AudioSystem& system, int channelNumber);

    // The sound that the next fresh start plays; a sound already playing goes on. Not owned.
    void setSoundBuffer(SoundBuffer* buffer);

    // Resumes a paused sound, or starts the sound buffer afresh when the channel is silent:
    // `loops` plays (0 or 1 once, negative endlessly), faded in over `fadeIn` unless it is
    // Zero (a negative span fades over 0 ms, as a span under a millisecond does). Either way the
    // stored volume and panning then reach the mixer again. Does nothing while the channel
    // plays, or when it has no sound to play.
    void play(int loops, const TimeSpan& fadeIn);
    void pause();
    // Halts the sound at once when `fadeOut` is Zero, else fades it out over that span; a
    // negative span fades over 0 ms, which ends the sound at the next mixing buffer.
    void stop(const TimeSpan& fadeOut);
    Status getStatus() const;

    // 1.0 is full volume; stored as given, limited to the mixer's range when applied. NaN is
    // silent.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }

    // -1.0 is full left, 1.0 full right; stored limited to that range. NaN is stored as 0.0,
    // the centre.
    void setPanning(float panning);
    float getPanning() const { return m_panning; }

    // The mixer's repeat count of the last fresh start: -1 endless, else repeats after the
    // first play.
    int getNumLoops() const { return m_numLoops; }

    // The mixer channel number, -1 for the inert channel.
    int getChannel() const { return m_channelNumber; }

private:
    // A mixer channel of an open mixer: the operations reach the mixer only then.
    bool reachesMixer() const;
    void applyVolume();
    void applyPanning();

    AudioSystem* m_system = nullptr;
    int m_channelNumber = -1;
    int m_numLoops = 1;
    float m_volume = 1.0f;
    float m_panning = 0.0f;
    SoundBuffer* m_soundBuffer = nullptr;
};

} // namespace gorv
