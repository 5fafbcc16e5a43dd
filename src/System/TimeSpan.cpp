/*
 * Compares time spans and adds or subtracts them on their signed 64-bit tick counts. Results are
 * computed with wrap-around first and checked afterwards; one that does not fit throws
 * std::overflow_error. The compound operators assign only after that check, so a failed one leaves
 * its left operand unchanged.
 */
#include <gorv/System/TimeSpan.hpp>

namespace gorv {

namespace {

// Arithmetic on the tick counts modulo 2^64, so that an overflow is detected afterwards from
// the sign bits without undefined behaviour.
std::int64_t wrappingSum(std::int64_t left, std::int64_t right) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(left) +
                                     static_cast<std::uint64_t>(right));
}

std::int64_t wrappingDifference(std::int64_t left, std::int64_t right) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(left) -
                                     static_cast<std::uint64_t>(right));
}

bool isNegative(std::int64_t ticks) {
    return ticks < 0;
}

[[noreturn]] void throwOverflow() {
    throw std::overflow_error("TimeSpan overflow");
}

} // namespace

bool operator==(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() == right.getTicks();
}
bool operator!=(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() != right.getTicks();
}
bool operator<(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() < right.getTicks();
}
bool operator>(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() > right.getTicks();
}
bool operator<=(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() <= right.getTicks();
}
bool operator>=(const TimeSpan& left, const TimeSpan& right) {
    return left.getTicks() >= right.getTicks();
}

TimeSpan operator+(const TimeSpan& left, const TimeSpan& right) {
    const std::int64_t a = left.getTicks();
    const std::int64_t b = right.getTicks();
    const std::int64_t sum = wrappingSum(a, b);
    // Only operands of equal sign can overflow a sum, and the sign then flips: 2^63 - 1 plus 1
    // wraps to -2^63, negative although both operands were not.
    if (isNegative(a) == isNegative(b) && isNegative(sum) != isNegative(a))
        throwOverflow();
    return TimeSpan(sum);
}

TimeSpan operator-(const TimeSpan& left, const TimeSpan& right) {
    const std::int64_t a = left.getTicks();
    const std::int64_t b = right.getTicks();
    const std::int64_t difference = wrappingDifference(a, b);
    // A difference can overflow only when the signs differ: -2^63 minus 1 wraps to 2^63 - 1, which
    // has lost the sign of the left operand. Zero counts as non-negative, so 0 minus -2^63 is
    // caught too.
    if (isNegative(a) != isNegative(b) && isNegative(difference) != isNegative(a))
        throwOverflow();
    return TimeSpan(difference);
}

TimeSpan& operator+=(TimeSpan& left, const TimeSpan& right) {
    return left = left + right;
}

TimeSpan& operator-=(TimeSpan& left, const TimeSpan& right) {
    return left = left - right;
}

} // namespace gorv
