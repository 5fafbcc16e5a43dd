#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace gorv {

// A signed duration in 100-nanosecond ticks (10,000 per millisecond), exact to the tick.
// A time point is a span measured from the origin of the clock that produced it.
class TimeSpan {
public:
    static const TimeSpan Zero;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

    constexpr std::int64_t getTicks() const { return m_ticks; }

    // Whole milliseconds: 0.5 is added in single precision, then the sum is truncated toward
    // zero. Throws std::overflow_error beyond +-922337180385280 ms (infinities included).
    // A NaN gives Zero.
    static TimeSpan fromMilliseconds(float milliseconds);

    // The ticks as a float, times the float nearest to 0.0001, in single precision.
    float getTotalMilliseconds() const { return static_cast<float>(m_ticks) * MillisecondsPerTick; }

private:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr float MillisecondsPerTick = 0.0001f;
    // The float nearest to (2^63 - 1) / 10,000 from below; the next float would not fit.
    static constexpr float MaxMilliseconds = 922337180385280.0f;

    std::int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};

inline TimeSpan TimeSpan::fromMilliseconds(float milliseconds) {
    if (milliseconds > MaxMilliseconds || milliseconds < -MaxMilliseconds)
        throw std::overflow_error("Specifed time is tool int64_t");
    if (std::isnan(milliseconds))
        return Zero;
    // The sum is rounded to a float before it is truncated.
    const float rounded = milliseconds + 0.5f;
    return TimeSpan(static_cast<std::int64_t>(rounded) * TicksPerMillisecond);
}

bool operator==(const TimeSpan& left, const TimeSpan& right);
bool operator!=(const TimeSpan& left, const TimeSpan& right);
bool operator<(const TimeSpan& left, const TimeSpan& right);
bool operator>(const TimeSpan& left, const TimeSpan& right);
bool operator<=(const TimeSpan& left, const TimeSpan& right);
bool operator>=(const TimeSpan& left, const TimeSpan& right);

// Sums and differences throw std::overflow_error("TimeSpan overflow") when the exact result
// does not fit into 64 bits; the compound forms then leave their left operand unchanged.
TimeSpan operator+(const TimeSpan& left, const TimeSpan& right);
TimeSpan operator-(const TimeSpan& left, const TimeSpan& right);
TimeSpan& operator+=(TimeSpan& left, const TimeSpan& right);
TimeSpan& operator-=(TimeSpan& left, const TimeSpan& right);

} // namespace gorv
