#pragma once

#include <cstdint>

namespace gorv::priv {

// Reports a failed SDL call. If SDL has an error pending, writes
//   Error 'TEXT' at FILE:LINE for expression 'EXPRESSION'
// to stderr and clears it; otherwise writes nothing and leaves SDL's error state alone.
// Never throws of its own accord. `file` and `expression` must not be null.
//     SDL_SetWindowOpacity(window, 0.5f);
//     gorv::priv::checkSdlError(__FILE__, __LINE__, "SDL_SetWindowOpacity");
void checkSdlError(const char* file, std::uint32_t line, const char* expression);

} // namespace gorv::priv
