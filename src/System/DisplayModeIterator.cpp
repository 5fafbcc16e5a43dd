/*
 * Makes the end position from SDL's mode count, with a negative error result clamped to 0.
 */
#include <SDL.h>
#include <algorithm>

#include <gorv/System/DisplayModeIterator.hpp>

namespace gorv {

DisplayModeIterator DisplayModeIterator::end() const {
    const int count = SDL_GetNumDisplayModes(m_mode.displayIndex);
    return DisplayModeIterator(m_mode.displayIndex, std::max(count, 0));
}

} // namespace gorv
