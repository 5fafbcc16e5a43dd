/*
 * Checks elapsed and restarted times against a clock whose milliseconds the tests set by hand,
 * then once against the real one. The fake source must be installed before a watch is constructed,
 * because construction takes the starting time.
 */
#include <gtest/gtest.h>

#include <gorv/System/StopWatch.hpp>

#include "System/Clock.hpp"

namespace {

using gorv::StopWatch;
using gorv::TimeSpan;

std::uint32_t g_milliseconds = 0;
std::uint32_t fakeClock() {
    return g_milliseconds;
}

// Drives the stop watch's clock by hand.
class StopWatchTest : public ::testing::Test {
protected:
    void SetUp() override { gorv::priv::setClockSource(&fakeClock); }
    // Removes the fake so that its frozen time does not reach the suite below.
    void TearDown() override { gorv::priv::setClockSource(nullptr); }
};

TEST_F(StopWatchTest, MeasuresFromConstructionAndRestartLosesNoTime) {
    g_milliseconds = 1000;
    StopWatch watch;
    g_milliseconds = 1017;
    // 17 ms at 10,000 ticks each.
    EXPECT_EQ(watch.getElapsedTime(), TimeSpan(170'000));
    g_milliseconds = 1018;
    EXPECT_EQ(watch.restart(), TimeSpan(180'000));
    g_milliseconds = 1030;
    // Counted from the reading of the previous restart: 1030 - 1018 = 12 ms.
    EXPECT_EQ(watch.restart(), TimeSpan(120'000));
}

TEST_F(StopWatchTest, RestartTwiceWithinOneMillisecondGivesZero) {
    g_milliseconds = 5;
    StopWatch watch;
    g_milliseconds = 9;
    watch.restart();
    EXPECT_EQ(watch.restart(), TimeSpan::Zero);
}

TEST_F(StopWatchTest, AdvancesInTwoMillisecondStepsAboveTwoToTheTwentyThird) {
    g_milliseconds = 8'388'608;
    StopWatch watch;
    g_milliseconds = 8'388'609; // the tie rounds to the even 8,388,610
    // One real millisecond shows as two: 8,388,610 - 8,388,608.
    EXPECT_EQ(watch.getElapsedTime(), TimeSpan(20'000));
    g_milliseconds = 8'388'610;
    EXPECT_EQ(watch.getElapsedTime(), TimeSpan(20'000));
}

TEST(StopWatchOnSdlClock, NeverRunsBackwards) {
    StopWatch watch;
    const TimeSpan first = watch.getElapsedTime();
    // Equality is allowed, since the clock may not advance between two readings.
    EXPECT_GE(first, TimeSpan::Zero);
    EXPECT_GE(watch.getElapsedTime(), first);
}

} // namespace
