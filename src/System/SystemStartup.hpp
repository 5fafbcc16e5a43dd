#pragma once

#include <cstdint>

namespace gorv::priv {

// The one-time start of SDL for the whole process (defined in SdlSystem.cpp).
struct SdlSystem {
    SdlSystem() = delete;

    // Starts SDL for audio, video and game controllers on the first call of the process and
    // sets the default OpenGL context request; every later call returns at once, also after a
    // failed first call and after SDL was shut down again. Throws std::runtime_error when
    // SDL cannot be started.
    static void ensureInit();
};

// Writes SDL's pending error, if any, as
//   Error 'TEXT' at FILE:LINE for expression 'EXPRESSION'
// to stderr and clears it. Never throws of its own accord.
void checkSdlError(const char* file, std::uint32_t line, const char* expression);

} // namespace gorv::priv
