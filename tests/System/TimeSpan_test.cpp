/*
 * Pins down the arithmetic of a time span that counts 10,000 ticks per millisecond in a signed
 * 64-bit integer. Conversions from and to milliseconds go through single precision, so their
 * expected results include its rounding, down to exact bit patterns. Comparison and addition are
 * integer work and are tested at the ends of the 64-bit range. Results that do not fit must throw
 * rather than wrap.
 */
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

#include <gorv/System/TimeSpan.hpp>

#include "support/FloatBits.hpp"

namespace {

using gorv::TimeSpan;

constexpr std::int64_t MaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinTicks = std::numeric_limits<std::int64_t>::min();

static_assert(std::is_trivially_copyable_v<TimeSpan>);
// The span is exactly its tick count, with no room for another member.
static_assert(sizeof(TimeSpan) == sizeof(std::int64_t));
static_assert(TimeSpan::Zero.getTicks() == 0, "Zero is usable during constant evaluation");
static_assert(TimeSpan().getTicks() == 0);

using gorv::test::bitsOf;
using gorv::test::floatOfBits;

struct FromMsCase {
    float ms;
    std::int64_t ticks;
};
class FromMilliseconds : public ::testing::TestWithParam<FromMsCase> {};

// Half a millisecond is added to negative input too: -1.7 becomes -1.2 and then -1, giving -10,000
// ticks, while -0.7 becomes -0.2 and gives zero. The result is a whole number of milliseconds.
TEST_P(FromMilliseconds, AddsHalfInSinglePrecisionThenTruncatesTowardZero) {
    EXPECT_EQ(TimeSpan::fromMilliseconds(GetParam().ms).getTicks(), GetParam().ticks);
}

// Several rows depend on the sum itself being rounded to a float. 0.49999997 + 0.5 lies halfway
// between two floats and rounds up to 1. At 8,388,609 the floats are 1 apart, so adding a half is
// a tie that goes to the even 8,388,610.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FromMilliseconds,
    ::testing::Values(FromMsCase{0.0f, 0}, FromMsCase{0.4f, 0}, FromMsCase{0.5f, 10'000},
                      FromMsCase{1.49f, 10'000}, FromMsCase{1.5f, 20'000}, FromMsCase{2.5f, 30'000},
                      FromMsCase{0.49999997f, 10'000}, FromMsCase{-0.7f, 0},
                      FromMsCase{-1.7f, -10'000}, FromMsCase{8'388'608.0f, 83'886'080'000},
                      FromMsCase{8'388'609.0f, 83'886'100'000},
                      FromMsCase{1'234'567.0f, 12'345'670'000},
                      FromMsCase{922337180385280.0f, 9'223'371'803'852'800'000},
                      FromMsCase{-922337180385280.0f, -9'223'371'803'852'800'000}));

TEST(FromMillisecondsBounds, AreTheFloatsWithTheGivenBitPatterns) {
    EXPECT_EQ(bitsOf(922337180385280.0f), 0x5851B717u);
    EXPECT_EQ(TimeSpan::fromMilliseconds(floatOfBits(0x5851B717u)).getTicks(),
              9'223'371'803'852'800'000);
    // The same pattern with the sign bit set.
    EXPECT_EQ(TimeSpan::fromMilliseconds(floatOfBits(0xD851B717u)).getTicks(),
              -9'223'371'803'852'800'000);
}

class FromMillisecondsOutOfRange : public ::testing::TestWithParam<float> {};

TEST_P(FromMillisecondsOutOfRange, ThrowsOverflowWithItsOwnMessage) {
    try {
        TimeSpan::fromMilliseconds(GetParam());
        FAIL() << "no exception for " << GetParam();
    } catch (const std::overflow_error& error) {
        EXPECT_STREQ(error.what(), "Specifed time is tool int64_t");
    }
}

// 922337247494144 is the next float after the largest accepted one, 67,108,864 higher. Times
// 10,000 it is about 9.22337247e18, just above the 64-bit maximum of about 9.22337204e18.
INSTANTIATE_TEST_SUITE_P(Beyond, FromMillisecondsOutOfRange,
                         ::testing::Values(922337247494144.0f, -922337247494144.0f,
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::max()));

// NaN compares false against any bound, so it needs an expected result of its own; neither sign of
// it may throw.
TEST(FromMillisecondsNaN, GivesZero) {
    EXPECT_EQ(TimeSpan::fromMilliseconds(std::numeric_limits<float>::quiet_NaN()), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::fromMilliseconds(-std::numeric_limits<float>::quiet_NaN()), TimeSpan::Zero);
}

// Expected values are held as bits, so that a difference in the last place, or between 0 and -0,
// is seen.
struct ToMsCase {
    std::int64_t ticks;
    std::uint32_t floatBits;
};
class TotalMilliseconds : public ::testing::TestWithParam<ToMsCase> {};

// Multiplying is not the same as dividing by 10,000: 12,345,670,000 ticks give 1234566.875, where
// a single-precision division would give 1234567. A span made from whole milliseconds may
// therefore not read back exactly.
TEST_P(TotalMilliseconds, MultipliesByTheFloatTenThousandthInSinglePrecision) {
    EXPECT_EQ(bitsOf(TimeSpan(GetParam().ticks).getTotalMilliseconds()), GetParam().floatBits);
}

// A single tick returns the factor itself. The largest tick count gives 922337180385280, which is
// also the largest input fromMilliseconds accepts, so the way back does not overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, TotalMilliseconds,
    ::testing::Values(ToMsCase{170'000, bitsOf(17.0f)}, ToMsCase{10'000, bitsOf(1.0f)},
                      ToMsCase{10'000'000, bitsOf(1000.0f)}, ToMsCase{15'000, bitsOf(1.5f)},
                      ToMsCase{-10'000, bitsOf(-1.0f)}, ToMsCase{0, bitsOf(0.0f)},
                      ToMsCase{1, 0x38D1B717u}, ToMsCase{12'345'670'000, bitsOf(1234566.875f)},
                      ToMsCase{MaxTicks, bitsOf(922337180385280.0f)},
                      ToMsCase{MinTicks, bitsOf(-922337180385280.0f)}));

TEST(Comparison, IsSignedOverAllSixtyFourBits) {
    const TimeSpan minusOne(-1), one(1);
    EXPECT_TRUE(minusOne < TimeSpan::Zero && TimeSpan::Zero < one);
    // The low 32 bits alone would order these two the other way round: 0 against 4,294,967,295.
    EXPECT_TRUE(TimeSpan(std::int64_t{1} << 32) > TimeSpan((std::int64_t{1} << 32) - 1));
    // Comparing by the sign of a difference would fail here, since the difference does not fit in
    // 64 bits.
    EXPECT_TRUE(TimeSpan(MinTicks) < TimeSpan(MaxTicks));
    EXPECT_TRUE(one <= one && one >= one && one == TimeSpan(1) && one != minusOne);
    EXPECT_FALSE(one < one || one > one || one <= minusOne || minusOne >= one);
}

// One operation with its operands. When overflows is set, result is not looked at and the rows put
// 0 there.
struct ArithmeticCase {
    const char* name;
    std::int64_t left;
    bool subtract;
    std::int64_t right;
    bool overflows;
    std::int64_t result;
};
class Arithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

// Runs both the binary and the compound operator on the same operands, so that they must agree on
// the result and on when to throw.
TEST_P(Arithmetic, DetectsSignedOverflowAndKeepsTheLeftOperandOnThrow) {
    const ArithmeticCase& c = GetParam();
    const TimeSpan left(c.left), right(c.right);
    TimeSpan compound = left;
    if (c.overflows) {
        const auto binary = [&] { return c.subtract ? left - right : left + right; };
        EXPECT_THROW(binary(), std::overflow_error);
        try {
            c.subtract ? compound -= right : compound += right;
            FAIL() << "the compound operator did not throw";
        } catch (const std::overflow_error& error) {
            EXPECT_STREQ(error.what(), "TimeSpan overflow");
        }
        // The check has to come before the store: a failed compound operation leaves its left
        // operand as it was.
        EXPECT_EQ(compound.getTicks(), c.left);
    } else {
        EXPECT_EQ((c.subtract ? left - right : left + right).getTicks(), c.result);
        TimeSpan& returned = c.subtract ? compound -= right : compound += right;
        // The compound operators return the object itself, not a copy.
        EXPECT_EQ(&returned, &compound);
        EXPECT_EQ(compound.getTicks(), c.result);
    }
}

// MinTicks has no positive counterpart, so subtraction cannot be done by adding the negated
// operand: 0 - MinTicks overflows by one, while MinTicks - MinTicks is a plain 0. The near misses
// matter as much: -1 - MaxTicks is exactly MinTicks and must not throw.
INSTANTIATE_TEST_SUITE_P(
    Edges, Arithmetic,
    ::testing::Values(ArithmeticCase{"MaxPlusOne", MaxTicks, false, 1, true, 0},
                      ArithmeticCase{"MaxPlusMinusOne", MaxTicks, false, -1, false, MaxTicks - 1},
                      ArithmeticCase{"MinPlusMinusOne", MinTicks, false, -1, true, 0},
                      ArithmeticCase{"MinPlusMax", MinTicks, false, MaxTicks, false, -1},
                      ArithmeticCase{"ZeroMinusMin", 0, true, MinTicks, true, 0},
                      ArithmeticCase{"MinusOneMinusMax", -1, true, MaxTicks, false, MinTicks},
                      ArithmeticCase{"MaxMinusMinusOne", MaxTicks, true, -1, true, 0},
                      ArithmeticCase{"MinMinusOne", MinTicks, true, 1, true, 0},
                      ArithmeticCase{"MinMinusMin", MinTicks, true, MinTicks, false, 0},
                      ArithmeticCase{"Ordinary", 170'000, true, 500'000, false, -330'000}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
