#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include <gorv/Audio/AudioChannel.hpp>
#include <gorv/Audio/SoundHandle.hpp>
#include <gorv/System/TimeSpan.hpp>

namespace gorv {

class SoundBuffer;

// Opens the mixer for the process (22050 Hz, signed 16-bit big-endian samples, stereo,
// 4096-frame buffers), owns its 32 mixing channels and starts sounds on them, handing back for
// each a shared SoundHandle that follows the sound until it ends. The mixer starts SDL's audio
// part by itself, so no window is needed. When no audio device can be opened, everything runs
// on without sound. One audio system at a time: the mixer's channel-finished callback finds it
// through a file-static pointer.
class AudioSystem {
public:
    using Channels = std::vector<AudioChannel>;

    // Throws std::logic_error while another audio system exists.
    AudioSystem();
    // Halts every channel, which switches the handles of the sounds still playing or paused to
    // the inert channel, removes the mixer's channel-finished callback and closes the mixer.
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    std::size_t size() const { return m_channels.size(); }
    // Throws std::out_of_range for an index of 32 or more.
    AudioChannel& at(unsigned int index) { return m_channels.at(index); }
    const AudioChannel& at(unsigned int index) const { return m_channels.at(index); }

    Channels::iterator begin() { return m_channels.begin(); }
    Channels::iterator end() { return m_channels.end(); }
    Channels::const_iterator begin() const { return m_channels.begin(); }
    Channels::const_iterator end() const { return m_channels.end(); }
    Channels::const_iterator cbegin() const { return m_channels.cbegin(); }
    Channels::const_iterator cend() const { return m_channels.cend(); }

    // Plays `buffer` `loops` times (0 or 1 once, negative endlessly), faded in over `fadeIn`
    // unless it is Zero (a negative span fades over 0 ms). A negative `channel` takes the first
    // free channel and leaves that channel's stored loop count, volume and panning unapplied;
    // channel 0..31 halts what plays there and starts the sound through the channel's play, which
    // applies them. Throws std::out_of_range for a channel of 32 or more. When no channel is free
    // or the buffer is empty, nothing plays and the handle is on the inert channel. Handles still
    // on the channel that the sound starts on go over to the inert channel: their sounds are over.
    std::shared_ptr<SoundHandle> playSound(SoundBuffer& buffer, int loops, const TimeSpan& fadeIn,
                                           int channel);

    // The mixer reported `channel` finished: its handles go over to the inert channel and leave
    // the list. Called by the mixer's callback, on the mixer's thread or inside a halt.
    void onChannelFinished(int channel);

private:
    AudioChannel* startOnFreeChannel(SoundBuffer& buffer, int loops, const TimeSpan& fadeIn);
    AudioChannel* startOnChannel(AudioChannel& channel, SoundBuffer& buffer, int loops,
                                 const TimeSpan& fadeIn);
    // Lists a handle of the sound just started on `channel`, retiring the handles listed there.
    std::shared_ptr<SoundHandle> listHandle(AudioChannel& channel);
    // Switches the listed handles on mixer channel `channel` to the inert channel and unlists
    // them; m_mutex must be held.
    void retireHandlesOn(int channel);

    Channels m_channels;
    AudioChannel m_noChannel;
    // Handles of the sounds started on a mixer channel and not yet reported finished, in the
    // order of their starts.
    std::vector<std::shared_ptr<SoundHandle>> m_soundHandles;
    // Guards m_soundHandles. Taken inside the mixer's audio lock by the callback, so no mixer
    // function is called while it is held.
    std::mutex m_mutex;
    // Whether the mixer opened: without it no channel operation reaches the mixer.
    bool m_hasMixer = false;

    friend class AudioChannel;
};

} // namespace gorv
