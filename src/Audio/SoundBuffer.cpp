#include <SDL_mixer.h>
#include <iostream>
#include <limits>
#include <sstream>

#include <gorv/Audio/SoundBuffer.hpp>

namespace gorv {

namespace {

// A source that could not be opened keeps its own reason: the mixer would replace it by one
// that only names the missing source.
Mix_Chunk* loadFrom(SDL_RWops* source) {
    return source == nullptr ? nullptr : Mix_LoadWAV_RW(source, 1);
}

SDL_RWops* openMemory(const void* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Mix_SetError("more than %d bytes", std::numeric_limits<int>::max());
        return nullptr;
    }
    return SDL_RWFromConstMem(data, static_cast<int>(size));
}

Mix_Chunk* reportedLoad(Mix_Chunk* chunk, const std::string& source) {
    if (chunk == nullptr) {
        std::ostringstream message;
        message << "Failed to load sound from " << source << ": " << Mix_GetError() << '\n';
        std::cerr << message.str();
    }
    return chunk;
}

} // namespace

SoundBuffer::SoundBuffer(const std::filesystem::path& file)
    : m_chunk(reportedLoad(loadFrom(SDL_RWFromFile(file.c_str(), "rb")),
                           "\"" + file.string() + "\"")) {}

SoundBuffer::SoundBuffer(const void* data, std::size_t size)
    : m_chunk(reportedLoad(loadFrom(openMemory(data, size)), "memory")) {}

SoundBuffer::~SoundBuffer() {
    Mix_FreeChunk(m_chunk);
}

} // namespace gorv
