/*
 * Reads display mode records and steps through them with the iterator, against the single mode
 * that Xvfb offers. Records are flattened into tuples of their seven fields, so that one equality
 * covers the whole record. A request outside that single mode comes back with its indices kept and
 * zeros elsewhere, which is how the tests recognise an end position or a step past it. SDL has to
 * be running before a mode is read, and the fixture sees to that.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <tuple>
#include <type_traits>
#include <vector>

#include <gorv/System/DisplayModeIterator.hpp>
#include <gorv/System/VideoDisplay.hpp>

#include "System/SystemStartup.hpp"

namespace {

using gorv::DisplayMode;
using gorv::DisplayModeIterator;
using gorv::PixelFormat;

static_assert(std::is_trivially_copyable_v<DisplayMode>);
static_assert(std::is_trivially_copyable_v<DisplayModeIterator>);

using Fields = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t, PixelFormat>;

// The order must match Fields and rejected(): six members share one type, so a swapped pair would
// still compile.
Fields fieldsOf(const DisplayMode& m) {
    return {m.displayIndex, m.modeIndex,   m.width, m.height,
            m.bitsPerPixel, m.refreshRate, m.format};
}

Fields rejected(int display, int mode) {
    return {display, mode, 0, 0, 0, 0, PixelFormat::Unknown};
}

// Xvfb's one mode for `-screen 0 1280x1024x24`; it reports no refresh rate.
const Fields XvfbMode{0, 0, 1280, 1024, 24, 0, PixelFormat::Rgb888};

// The dereferenced record lives inside the iterator, here the by-value parameter, so its fields
// are copied out before the function returns.
Fields fieldsAt(DisplayModeIterator it) {
    return fieldsOf(*it);
}

class XvfbModes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gorv::priv::SdlSystem::ensureInit(); }
};

TEST_F(XvfbModes, TheScreensOneModeIsReadWithAllFields) {
    EXPECT_EQ(fieldsOf(DisplayMode(0, 0)), XvfbMode);
}

TEST_F(XvfbModes, AModeSdlRejectsKeepsItsIndicesAndReadsAsZeros) {
    // In these pairs one index at a time is out of range, above or below, while the other stays
    // valid.
    for (auto [display, mode] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
        EXPECT_EQ(fieldsOf(DisplayMode(display, mode)), rejected(display, mode));
}

TEST_F(XvfbModes, RangeOverTheDisplaysModesVisitsEachModeUpToTheCount) {
    std::vector<Fields> visited;
    // The reference points at the record the iterator holds, which the next step overwrites, so
    // the fields are stored at once.
    for (DisplayMode& mode : gorv::VideoDisplay(0).getDisplayModes())
        visited.push_back(fieldsOf(mode));
    EXPECT_EQ(visited, std::vector<Fields>{XvfbMode});

    const DisplayModeIterator modes(0);
    // With a count of 1 the end is mode index 1, which SDL rejects, hence the zeros.
    EXPECT_EQ(fieldsAt(modes.end()), rejected(0, 1));
    EXPECT_EQ(fieldsAt(modes.cend()), rejected(0, 1));
}

TEST_F(XvfbModes, BeginIsModeZeroOfTheSameDisplayReadAfresh) {
    // Starts on a rejected mode, so begin() has to read mode 0 again rather than hand back the
    // zeros held here.
    const DisplayModeIterator at2(0, 2);
    EXPECT_EQ(fieldsAt(at2.begin()), XvfbMode);
    EXPECT_EQ(fieldsAt(at2.cbegin()), XvfbMode);
}

TEST_F(XvfbModes, StepsReplaceTheHeldRecordAndPostfixReturnsTheWholeOldOne) {
    DisplayModeIterator it(0);
    // This reference stays bound to the record inside the iterator, so later steps show through
    // it.
    const DisplayMode& held = *it;
    const DisplayModeIterator previous = it++;
    EXPECT_EQ(fieldsAt(previous), XvfbMode);
    EXPECT_EQ(fieldsOf(held), rejected(0, 1));
    EXPECT_TRUE(it == it.end());
    // Stepping past the end is not stopped: the index goes on from 1 to 2.
    EXPECT_EQ(&++it, &it);
    EXPECT_EQ(fieldsOf(held), rejected(0, 2));
    EXPECT_EQ(it->modeIndex, 2);
}

TEST_F(XvfbModes, IteratorsCompareByDisplayAndModeIndexOnly) {
    DisplayModeIterator stale(0, 0);
    // Changes the held record but neither index, so equality must still hold.
    stale->width = 5;
    EXPECT_TRUE(stale == DisplayModeIterator(0, 0));
    EXPECT_FALSE(stale != DisplayModeIterator(0, 0));
    EXPECT_TRUE(DisplayModeIterator(0, 0) != DisplayModeIterator(1, 0));
    EXPECT_TRUE(DisplayModeIterator(0, 0) != DisplayModeIterator(0, 1));
    EXPECT_FALSE(DisplayModeIterator(0, 0) == DisplayModeIterator(1, 0));
}

TEST_F(XvfbModes, ADisplaySdlRejectsHasAnEmptyRange) {
    // Starting at 3 shows that begin() and end() both go to index 0 whatever the current position,
    // which makes the loop below run zero times.
    const DisplayModeIterator modes(7, 3);
    EXPECT_EQ(fieldsAt(modes.end()), rejected(7, 0));
    int steps = 0;
    for ([[maybe_unused]] DisplayMode& mode : modes)
        ++steps;
    EXPECT_EQ(steps, 0);
}

} // namespace
