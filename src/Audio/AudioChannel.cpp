/*
 * Controls one numbered mixer channel. Volume and panning are stored here and sent on when set,
 * and again when play starts or resumes a sound, so values set without a mixer are still
 * remembered. Without a mixer, play does nothing and the status is Stopped.
 */
#include <SDL_mixer.h>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>

#include "Audio/Mixer.hpp"

namespace gorv {

void AudioChannel::init(AudioSystem& system, int channelNumber) {
    m_system = &system;
    m_channelNumber = channelNumber;
}

bool AudioChannel::reachesMixer() const {
    // The number is tested first, so a negative one never dereferences m_system.
    return m_channelNumber >= 0 && m_system->m_hasMixer;
}

void AudioChannel::setSoundBuffer(SoundBuffer* buffer) {
    // Not owned: play reads through this pointer, so the buffer must still exist then.
    m_soundBuffer = buffer;
}

void AudioChannel::play(int loops, const TimeSpan& fadeIn) {
    if (!reachesMixer() || m_soundBuffer == nullptr || m_soundBuffer->m_chunk == nullptr)
        return;
    const int mixerLoops = priv::toMixerLoops(loops);
    // Paused is asked before playing because the mixer counts a paused channel as playing too.
    // Resuming ignores loops and fadeIn.
    if (Mix_Paused(m_channelNumber) != 0) {
        Mix_Resume(m_channelNumber);
    } else if (Mix_Playing(m_channelNumber) != 0) {
        return;
    } else {
        m_numLoops = mixerLoops;
        priv::startOnMixer(m_channelNumber, m_soundBuffer->m_chunk, mixerLoops, fadeIn);
    }
    applyVolume();
    // The mixer drops a channel's panning when its sound ends, so each start sets it again.
    applyPanning();
}

void AudioChannel::pause() {
    if (reachesMixer())
        Mix_Pause(m_channelNumber);
}

void AudioChannel::stop(const TimeSpan& fadeOut) {
    if (!reachesMixer())
        return;
    // A halt reports the channel finished before it returns, on this thread.
    if (fadeOut == TimeSpan::Zero)
        Mix_HaltChannel(m_channelNumber);
    else
        Mix_FadeOutChannel(m_channelNumber, priv::toMixerMilliseconds(fadeOut));
}

AudioChannel::Status AudioChannel::getStatus() const {
    if (!reachesMixer())
        return Status::Stopped;
    if (Mix_Paused(m_channelNumber) != 0)
        return Status::Paused;
    if (Mix_Playing(m_channelNumber) != 0)
        return Status::Playing;
    return Status::Stopped;
}

void AudioChannel::setVolume(float volume) {
    m_volume = volume;
    applyVolume();
}

void AudioChannel::setPanning(float panning) {
    m_panning = priv::clampPanning(panning);
    applyPanning();
}

void AudioChannel::applyVolume() {
    if (reachesMixer())
        Mix_Volume(m_channelNumber, priv::toMixerVolume(m_volume));
}

void AudioChannel::applyPanning() {
    if (!reachesMixer())
        return;
    // Centre gives 128 and 127; 0.5 gives 64 left and 191 right.
    const priv::PanningBytes bytes = priv::toPanningBytes(m_panning);
    Mix_SetPanning(m_channelNumber, bytes.left, bytes.right);
}

} // namespace gorv
