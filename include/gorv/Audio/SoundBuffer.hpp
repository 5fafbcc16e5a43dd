#pragma once

#include <cstddef>
#include <filesystem>

struct Mix_Chunk;

namespace gorv {

// One sound loaded for the mixer, converted to its output format. A buffer must outlive every
// channel that plays or holds it. A sound that cannot be loaded (no audio device, an unreadable
// or unknown file) writes the mixer's reason for this load to stderr, which may be empty, and
// leaves the buffer empty: playing an empty buffer plays nothing.
// The whole sound is decoded during the load, whatever its format: a tiny file can decode into
// gigabytes (a MIDI file of 50 bytes with a huge delta time takes seconds and nearly 2 GB).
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
