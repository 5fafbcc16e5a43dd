/*
 * Takes SDL's display count as the end position, with a negative error result clamped to 0.
 */
#include <SDL.h>
#include <algorithm>

#include <gorv/System/VideoDisplayIterator.hpp>

namespace gorv {

VideoDisplayIterator VideoDisplayIterator::end() const {
    return VideoDisplayIterator(std::max(SDL_GetNumVideoDisplays(), 0));
}

} // namespace gorv
