/*
 * Gives access to a sound's channel, which AudioSystem swaps for m_noChannel when it retires the
 * handle.
 */
#include <gorv/Audio/SoundHandle.hpp>
#include <gorv/System/Assert.hpp>

namespace gorv {

SoundHandle::SoundHandle(AudioChannel& channel) : m_channel(&channel) {}

AudioChannel& SoundHandle::get() {
    GORV_ASSERT(m_channel, "src/Audio/SoundHandle", 8);
    return *m_channel;
}

} // namespace gorv
