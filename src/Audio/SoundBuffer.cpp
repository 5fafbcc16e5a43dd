#include <SDL_mixer.h>
#include <iostream>
#include <limits>
#include <sstream>

#include <gorv/Audio/SoundBuffer.hpp>

namespace gorv {

namespace {

// SDL keeps its last error until another replaces it, and a failed load does not always set
// one: cleared before each load, the reason printed is this load's own.
SDL_RWops* openFile(const std::filesystem::path& file) {
    SDL_ClearError();
    return SDL_RWFromFile(file.c_str(), "rb");
}

SDL_RWops* openMemory(const void* data, std::size_t size) {
    SDL_ClearError();
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Mix_SetError("more than %d bytes", std::numeric_limits<int>::max());
        return nullptr;
    }
    return SDL_RWFromConstMem(data, static_cast<int>(size));
}

// The source is closed here: asked to close it, the mixer leaves it open when it fails early
// (fewer than 12 bytes of an unknown format), which leaked it and, for a file, its descriptor.
// A source that could not be opened keeps its own reason: the mixer would replace it by one
// that only names the missing source.
Mix_Chunk* loadFrom(SDL_RWops* source) {
    if (source == nullptr)
        return nullptr;
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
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
    : m_chunk(reportedLoad(loadFrom(openFile(file)), "\"" + file.string() + "\"")) {}

SoundBuffer::SoundBuffer(const void* data, std::size_t size)
    : m_chunk(reportedLoad(loadFrom(openMemory(data, size)), "memory")) {}

SoundBuffer::~SoundBuffer() {
    Mix_FreeChunk(m_chunk);
}

} // namespace gorv
