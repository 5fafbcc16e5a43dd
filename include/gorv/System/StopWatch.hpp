#pragma once

#include <gorv/System/TimeSpan.hpp>

namespace gorv {

// Measures elapsed time against SDL's millisecond clock, read as a float number of
// milliseconds: exact to the millisecond for the first 2^23 ms after SDL's start, coarser
// after that. Each operation reads the clock once.
class StopWatch {
public:
    StopWatch();

    TimeSpan getElapsedTime() const;

    // Returns the elapsed time and starts a new interval at the same clock reading, so no time
    // is lost between intervals. Unchanged when the subtraction throws.
    TimeSpan restart();

private:
    TimeSpan m_start;
};

} // namespace gorv
