#include <SDL.h>
#include <atomic>
#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>

#include <gorv/System/ErrorCheck.hpp>

#include "System/SystemStartup.hpp"

namespace gorv::priv {

namespace {

// Counts the calls of ensureInit; only the first one starts SDL. Never reset, so SDL is not
// started again after the window has shut it down.
std::atomic<std::int32_t> g_loaded{0};

void setDefaultContextRequest() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

} // namespace

void SdlSystem::ensureInit() {
    if (g_loaded.fetch_add(1) != 0)
        return;
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::ostringstream message;
        message << "Error when initializing SDL (error=" << SDL_GetError() << ")";
        throw std::runtime_error(message.str());
    }
    setDefaultContextRequest();
}

void checkSdlError(const char* file, std::uint32_t line, const char* expression) {
    const char* error = SDL_GetError();
    if (error == nullptr || *error == '\0')
        return;
    // Composed in a fresh stream with the classic locale, so that neither flags set on
    // std::cerr nor a global locale can add signs, fill or grouping to the line number.
    std::ostringstream message;
    message.imbue(std::locale::classic());
    message << "Error '" << error << "' at " << file << ':' << line << " for expression '"
            << expression << "'\n";
    std::cerr << message.str();
    SDL_ClearError();
}

} // namespace gorv::priv
