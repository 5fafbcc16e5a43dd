#pragma once

#include <cstddef>
#include <filesystem>

struct Mix_Chunk;

namespace gorv {

// One sound loaded for the mixer, converted to its output format. A buffer must outlive every
// channel that plays or holds it. A sound that cannot be loaded (no audio device, an unreadable
// or unknown file) writes the mixer's reason to stderr and leaves the buffer empty: playing an
// empty buffer plays nothing.
class SoundBuffer {
public:
    // Any file that SDL2_mixer's Mix_LoadWAV reads.
    explicit SoundBuffer(const std::filesystem::path& file);
    // The bytes of such a file, read during the call only.
    SoundBuffer(const void* data, std::size_t size);
    ~SoundBuffer();

    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

private:
    friend class AudioChannel;
    friend class AudioSystem;

    Mix_Chunk* m_chunk = nullptr;
};

} // namespace gorv
