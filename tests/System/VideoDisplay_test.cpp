/*
 * Checks the display handle and its iterator in two states: before SDL's video has started, inside
 * a child process, and after a fixture has started SDL for its suite. The expected numbers come
 * from the single Xvfb screen, so index 0 is the valid display and the end position is 1. Any
 * other index tried must give a throw for the name, zeros for the bounds and an empty range of
 * modes.
 */
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <gorv/System/VideoDisplayIterator.hpp>

#include "System/SystemStartup.hpp"

namespace {

using gorv::VideoDisplay;
using gorv::VideoDisplayIterator;

static_assert(std::is_trivially_copyable_v<VideoDisplay>);
static_assert(std::is_trivially_copyable_v<VideoDisplayIterator>);

// The suite runs under scripts/xvfb.sh (`-screen 0 1280x1024x24`): one display at the origin.
constexpr std::array<int, 4> XvfbCorners{0, 0, 1280, 1024};

std::array<int, 4> cornersOf(const gorv::Rect<int>& r) {
    return {r.min.x, r.min.y, r.max.x, r.max.y};
}

int idOf(VideoDisplayIterator it) {
    return it->getId();
}

// googletest runs suites named with the DeathTest ending first, so the XvfbDisplay fixture has not
// started SDL yet.
TEST(VideoDisplayDeathTest, BeforeSdlsVideoRunsTheRangesAreEmptyAndNoNameIsMadeUp) {
    // Failed expectations in the child are not counted by the parent, so the exit code carries
    // them: 1 after a failure, where 0 is expected.
    EXPECT_EXIT(
        {
            EXPECT_EQ(idOf(VideoDisplayIterator().end()), 0);
            EXPECT_EQ(VideoDisplay(0).getDisplayModes().end()->modeIndex, 0);
            EXPECT_THROW(VideoDisplay(0).getName(), std::logic_error);
            EXPECT_EQ(cornersOf(VideoDisplay(0).getBounds()), (std::array<int, 4>{}));
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

class XvfbDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gorv::priv::SdlSystem::ensureInit(); }
};

TEST_F(XvfbDisplay, DisplayZeroIsTheScreenWithItsBounds) {
    const VideoDisplay display(0);
    EXPECT_EQ(display.getId(), 0);
    EXPECT_EQ(display.getName(), "screen");
    EXPECT_EQ(cornersOf(display.getBounds()), XvfbCorners);
}

TEST_F(XvfbDisplay, RangeOverAnyIteratorVisitsEachDisplayFromZeroToTheCount) {
    std::vector<int> visited;
    // The start position 3 is ignored: begin() gives 0 and end() gives 1, hence one pass.
    for (VideoDisplay& display : VideoDisplayIterator(3))
        visited.push_back(display.getId());
    EXPECT_EQ(visited, std::vector<int>{0});

    const VideoDisplayIterator at3(3);
    EXPECT_EQ(idOf(at3.begin()), 0);
    EXPECT_EQ(idOf(at3.cbegin()), 0);
    EXPECT_EQ(idOf(at3.end()), 1);
    EXPECT_EQ(idOf(at3.cend()), 1);
}

TEST_F(XvfbDisplay, StepsMoveTheHeldDisplayAndPostfixKeepsTheOldPosition) {
    VideoDisplayIterator it;
    // This refers to the display inside the iterator, so it reads 1 after the first step and 2
    // after the second.
    const VideoDisplay& held = *it;
    const VideoDisplayIterator previous = it++;
    EXPECT_EQ(idOf(previous), 0);
    EXPECT_EQ(held.getId(), 1);
    EXPECT_TRUE(it == it.end());
    EXPECT_EQ(&++it, &it);
    EXPECT_EQ(held.getId(), 2);
}

TEST_F(XvfbDisplay, IteratorsCompareByPosition) {
    EXPECT_TRUE(VideoDisplayIterator() == VideoDisplayIterator(0));
    EXPECT_FALSE(VideoDisplayIterator() != VideoDisplayIterator(0));
    EXPECT_TRUE(VideoDisplayIterator(1) != VideoDisplayIterator(2));
    EXPECT_FALSE(VideoDisplayIterator(1) == VideoDisplayIterator(2));
}

TEST_F(XvfbDisplay, AnIndexSdlRejectsHasNoNameZeroBoundsAndNoModes) {
    // One index below the range, the first past the count, and one further out.
    for (int id : {-1, 1, 7}) {
        const VideoDisplay display(id);
        EXPECT_THROW(display.getName(), std::logic_error) << id;
        EXPECT_EQ(cornersOf(display.getBounds()), (std::array<int, 4>{})) << id;
        const gorv::DisplayModeIterator modes = display.getDisplayModes();
        EXPECT_TRUE(modes.begin() == modes.end()) << id;
    }
}

} // namespace
