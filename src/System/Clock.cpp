/*
 * Reads time through one atomic function pointer, so a source can be installed while another
 * thread reads. Null is replaced before the store, so now() has a function to call.
 */
#include "System/Clock.hpp"

#include <SDL.h>
#include <atomic>

namespace gorv::priv {

namespace {

std::atomic<ClockSource> g_clockSource{&SDL_GetTicks};

} // namespace

void setClockSource(ClockSource source) {
    g_clockSource = source ? source : &SDL_GetTicks;
}

TimeSpan now() {
    const std::uint32_t milliseconds = g_clockSource.load()();
    return TimeSpan::fromMilliseconds(static_cast<float>(milliseconds));
}

} // namespace gorv::priv
