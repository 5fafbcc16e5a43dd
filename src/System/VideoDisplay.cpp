/*
 * Looks up a display's name and bounds in SDL by its index; a missing name throws.
 */
#include <SDL.h>
#include <stdexcept>

#include <gorv/System/VideoDisplay.hpp>

namespace gorv {

std::string VideoDisplay::getName() const {
    const char* name = SDL_GetDisplayName(m_id);
    if (name == nullptr)
        throw std::logic_error("SDL has no name for display " + std::to_string(m_id));
    return name;
}

Rect<int> VideoDisplay::getBounds() const {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(m_id, &bounds);
    // Position and size become two corners: x 1920 with width 1280 gives a right edge of 3200.
    return {{bounds.x, bounds.y}, {bounds.x + bounds.w, bounds.y + bounds.h}};
}

} // namespace gorv
