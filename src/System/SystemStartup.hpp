#pragma once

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

} // namespace gorv::priv
