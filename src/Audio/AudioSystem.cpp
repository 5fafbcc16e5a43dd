#include <SDL_mixer.h>
#include <algorithm>
#include <stdexcept>

#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>

#include "Audio/Mixer.hpp"

namespace gorv {

namespace {

constexpr int Frequency = 22050;
constexpr Uint16 SampleFormat = AUDIO_S16MSB;
constexpr int OutputChannels = 2;
constexpr int ChunkSize = 4096;
constexpr int MixingChannels = 32;

// The live audio system, for the mixer's callback, which carries no state of its own.
AudioSystem* g_pSystem = nullptr;

// Installed only while the system lives: the destructor removes it before it clears g_pSystem.
void SDLCALL channelFinished(int channel) {
    g_pSystem->onChannelFinished(channel);
}

} // namespace

AudioSystem::AudioSystem() {
    if (g_pSystem != nullptr)
        throw std::logic_error("Only one gorv::AudioSystem may exist at a time");
    g_pSystem = this;
    // Without an audio device the program runs on without sound. The mixer then has no channels
    // to call: after an earlier close it keeps its channel count but not the channels, and
    // allocating that count again does nothing.
    m_hasMixer = Mix_OpenAudio(Frequency, SampleFormat, OutputChannels, ChunkSize) == 0;
    if (m_hasMixer)
        Mix_AllocateChannels(MixingChannels);
    m_channels.resize(MixingChannels);
    for (int number = 0; number < MixingChannels; ++number)
        m_channels[number].init(*this, number);
    Mix_ChannelFinished(&channelFinished);
}

AudioSystem::~AudioSystem() {
    if (m_hasMixer)
        Mix_HaltChannel(-1);
    // The mixer may stay open for another user, whose channels must not call back into this
    // system. Set under the mixer's lock, so no call is under way once it returns.
    Mix_ChannelFinished(nullptr);
    if (m_hasMixer)
        Mix_CloseAudio();
    g_pSystem = nullptr;
}

std::shared_ptr<SoundHandle> AudioSystem::playSound(SoundBuffer& buffer, int loops,
                                                    const TimeSpan& fadeIn, int channel) {
    AudioChannel* started = channel < 0
                                ? startOnFreeChannel(buffer, loops, fadeIn)
                                : startOnChannel(m_channels.at(channel), buffer, loops, fadeIn);
    if (started == nullptr)
        return std::make_shared<SoundHandle>(m_noChannel);
    std::shared_ptr<SoundHandle> handle = listHandle(*started);
    // A sound shorter than a mixing buffer may have ended on the mixer's thread before its
    // handle was listed, and its report then found no handle to switch. Only this thread starts
    // sounds, so a silent channel now means that the sound is over: report it again. Asked with
    // the list unlocked, so that the mixer's lock is never taken inside the mutex.
    if (Mix_Playing(started->getChannel()) == 0)
        onChannelFinished(started->getChannel());
    return handle;
}

void AudioSystem::onChannelFinished(int channel) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    retireHandlesOn(channel);
}

void AudioSystem::retireHandlesOn(int channel) {
    for (const auto& handle : m_soundHandles) {
        if (handle->get().getChannel() == channel)
            handle->m_channel = &m_noChannel;
    }
    const auto retired = [this](const std::shared_ptr<SoundHandle>& handle) {
        return &handle->get() == &m_noChannel;
    };
    m_soundHandles.erase(std::remove_if(m_soundHandles.begin(), m_soundHandles.end(), retired),
                         m_soundHandles.end());
}

AudioChannel* AudioSystem::startOnFreeChannel(SoundBuffer& buffer, int loops,
                                              const TimeSpan& fadeIn) {
    if (!m_hasMixer)
        return nullptr;
    // The mixer refuses an empty buffer's null chunk with a negative number as well.
    const int number = priv::startOnMixer(-1, buffer.m_chunk, priv::toMixerLoops(loops), fadeIn);
    if (number < 0)
        return nullptr;
    AudioChannel& channel = m_channels.at(number);
    channel.setSoundBuffer(&buffer);
    return &channel;
}

AudioChannel* AudioSystem::startOnChannel(AudioChannel& channel, SoundBuffer& buffer, int loops,
                                          const TimeSpan& fadeIn) {
    if (!m_hasMixer || buffer.m_chunk == nullptr)
        return nullptr;
    // Halting reports the old sound finished on this thread, which retires its handles.
    channel.stop(TimeSpan::Zero);
    channel.setSoundBuffer(&buffer);
    channel.play(loops, fadeIn);
    return &channel;
}

std::shared_ptr<SoundHandle> AudioSystem::listHandle(AudioChannel& channel) {
    auto handle = std::make_shared<SoundHandle>(channel);
    const std::lock_guard<std::mutex> lock(m_mutex);
    // SDL2_mixer 2.6 never reports a repeated sound finished whose last play starts and ends
    // within one mixing buffer. A new start on the channel proves such a sound over: handles
    // still listed there are stale and would otherwise control the new sound.
    retireHandlesOn(channel.getChannel());
    m_soundHandles.push_back(handle);
    return handle;
}

} // namespace gorv
