#pragma once

#include <cstdint>

#include <gorv/System/TimeSpan.hpp>

// The clock that stop watches read. Production reads SDL's millisecond count; tests replace the
// source to drive time-dependent code exactly and without waiting.
namespace gorv::priv {

using ClockSource = std::uint32_t (*)();

// Installs a millisecond source; nullptr restores SDL's.
void setClockSource(ClockSource source);

// The current reading: the millisecond count as a float, turned into whole milliseconds.
TimeSpan now();

} // namespace gorv::priv
