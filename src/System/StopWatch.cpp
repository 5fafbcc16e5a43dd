/*
 * Measures elapsed time as the difference between two clock readings.
 */
#include <gorv/System/StopWatch.hpp>

#include "System/Clock.hpp"

namespace gorv {

StopWatch::StopWatch() : m_start(priv::now()) {}

TimeSpan StopWatch::getElapsedTime() const {
    return priv::now() - m_start;
}

TimeSpan StopWatch::restart() {
    // One reading both ends the old interval and starts the new one, so no time is lost between
    // them.
    const TimeSpan reading = priv::now();
    const TimeSpan elapsed = reading - m_start;
    m_start = reading;
    return elapsed;
}

} // namespace gorv
