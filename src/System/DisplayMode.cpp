/*
 * Fills a display mode from one SDL query for a pair of indices. When SDL rejects them, the zeroed
 * record gives zero size, depth and refresh rate, and the format becomes Unknown.
 */
#include <SDL.h>

#include <gorv/System/DisplayMode.hpp>

#include "System/PixelFormatTable.hpp"

namespace gorv {

namespace {

// Zeroed first: SDL writes nothing when it rejects the indices.
SDL_DisplayMode queryMode(int displayIndex, int modeIndex) {
    SDL_DisplayMode mode{};
    SDL_GetDisplayMode(displayIndex, modeIndex, &mode);
    return mode;
}

} // namespace

DisplayMode::DisplayMode(int display, int mode) : displayIndex(display), modeIndex(mode) {
    const SDL_DisplayMode sdlMode = queryMode(display, mode);
    width = sdlMode.w;
    height = sdlMode.h;
    bitsPerPixel = priv::bitsPerPixelOf(sdlMode.format);
    refreshRate = sdlMode.refresh_rate;
    format = priv::toPixelFormat(sdlMode.format);
}

} // namespace gorv
