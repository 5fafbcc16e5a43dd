/*
 * Checks how a render target turns a view's fractional viewport into pixel rectangles, converts
 * between pixels and world points, and reads a framebuffer back into an image. Small helpers build
 * views whose world units equal pixels, so expected values can be read off the pixel grid. The
 * viewport and round-trip cases are parameter tables, while the capture cases draw or clear first
 * and then compare bytes. Pixels given to the mapping count from the top left, whereas OpenGL's
 * viewport and the captured rows count from the bottom.
 */
#include <GL/glew.h>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include <gorv/Graphics/RenderTarget.hpp>

#include "Graphics/Geometry.hpp"
#include "support/GlTest.hpp"

namespace {

using gorv::Color;
using gorv::Image;
using gorv::Rect;
using gorv::View;
using gorv::test::FramebufferTarget;
using gorv::test::GlTest;
using gorv::test::isNear;
using gorv::test::WindowTarget;
namespace Colors = gorv::Colors;
using Bytes = std::vector<unsigned char>;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

View wholeView(glm::ivec2 size) {
    return View(Rect<float>{{0.0f, 0.0f}, glm::vec2(size)});
}

View withViewport(View view, const Rect<float>& viewport) {
    view.setViewport(viewport);
    return view;
}

// Asks OpenGL itself, so the check covers what setView really set. The values are x, y, width and
// height, with y measured from the bottom.
std::array<GLint, 4> glViewportNow() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

bool sameRect(const Rect<int>& a, const Rect<int>& b) {
    return a.min == b.min && a.max == b.max;
}

// The three expected rectangles describe one area in different forms. glViewport is x, y, width
// and height from the bottom left, canonical is two corners in that same system, and topLeft is
// two corners with y running down from the top. The top-left quarter of 640 by 480 has a canonical
// y from 240 to 480 but a topLeft y from 0 to 240.
struct ViewportCase {
    const char* name;
    int width;
    Rect<float> viewport;
    std::array<GLint, 4> glViewport;
    Rect<int> canonical;
    Rect<int> topLeft;
};
// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ViewportCase& c, std::ostream* os) {
    *os << c.name;
}
class TargetViewport : public GlTest, public ::testing::WithParamInterface<ViewportCase> {};

// Position and size are rounded separately, not the two edges. On a width of 641 the right half
// starts at 320.5, which becomes 321, and its width of 320.5 becomes 321 too, so the right edge is
// 642, one beyond the target. With a NaN left edge the width is NaN as well, and both become 0.
TEST_P(TargetViewport, RoundsEachValueOnItsOwn) {
    const ViewportCase& c = GetParam();
    FramebufferTarget target({c.width, 480});
    const View view = withViewport(wholeView(target.getSize()), c.viewport);
    target.setView(view);
    EXPECT_EQ(glViewportNow(), c.glViewport);
    EXPECT_TRUE(sameRect(target.getCanonicalViewport(view), c.canonical));
    EXPECT_TRUE(sameRect(target.getViewport(view), c.topLeft));
}

// A NaN, which the view's viewport lets pass, counts as 0 and not as undefined behaviour.
INSTANTIATE_TEST_SUITE_P(Cases, TargetViewport,
                         ::testing::Values(ViewportCase{"Whole",
                                                        640,
                                                        {{0, 0}, {1, 1}},
                                                        {0, 0, 640, 480},
                                                        {{0, 0}, {640, 480}},
                                                        {{0, 0}, {640, 480}}},
                                           ViewportCase{"TopLeftQuarter",
                                                        640,
                                                        {{0, 0}, {0.5f, 0.5f}},
                                                        {0, 240, 320, 240},
                                                        {{0, 240}, {320, 480}},
                                                        {{0, 0}, {320, 240}}},
                                           ViewportCase{"MiddleOfTheBottomHalf",
                                                        640,
                                                        {{0.25f, 0.5f}, {0.75f, 1}},
                                                        {160, 0, 320, 240},
                                                        {{160, 0}, {480, 240}},
                                                        {{160, 240}, {480, 480}}},
                                           ViewportCase{"RightHalfOfAnOddWidth",
                                                        641,
                                                        {{0.5f, 0}, {1, 1}},
                                                        {321, 0, 321, 480},
                                                        {{321, 0}, {642, 480}},
                                                        {{321, 0}, {642, 480}}},
                                           ViewportCase{"NaNCorner",
                                                        640,
                                                        {{NaN, 0}, {1, 1}},
                                                        {0, 0, 0, 480},
                                                        {{0, 0}, {0, 480}},
                                                        {{0, 0}, {0, 480}}}),
                         [](const auto& info) { return std::string(info.param.name); });

class TargetMapping : public GlTest {
protected:
    // A member, so each test gets a new target, built after the GlTest base and destroyed before
    // it.
    FramebufferTarget target{{640, 480}};
};

TEST_F(TargetMapping, TheWholeViewMapsPixelsToTheSameWorldPoints) {
    const View view = wholeView(target.getSize());
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({320, 240}, view), {320, 240}, 1e-3f));
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({0, 0}, view), {0, 0}, 1e-3f));
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({640, 480}, view), {640, 480}, 1e-3f));
    EXPECT_EQ(target.mapCoordsToPixel({320, 240}, view), glm::ivec2(320, 240));
}

TEST_F(TargetMapping, APixelNamesItsTopLeftCornerInTheViewport) {
    // The view spans -1 to 1 on both axes and its viewport covers pixels 160 to 480 across and 240
    // to 480 down, so the middle of that area, (320, 360), is the world's origin.
    const View view = withViewport(View({0, 0}, {2, 2}), Rect<float>{{0.25f, 0.5f}, {0.75f, 1.0f}});
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({160, 240}, view), {-1, -1}, 1e-6f));
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({480, 480}, view), {1, 1}, 1e-6f));
    EXPECT_TRUE(gorv::test::isNear(target.mapPixelToCoords({320, 360}, view), {0, 0}, 1e-6f));
}

// No half pixel is added: the conversion truncates toward zero.
TEST_F(TargetMapping, PointsLeftOfTheEdgeTruncateTowardZero) {
    const View view = wholeView(target.getSize());
    // Here -0.5 becomes 0, where rounding down would give -1. Pixel 0 therefore also collects the
    // points up to one unit left of the edge.
    EXPECT_EQ(target.mapCoordsToPixel({-0.5f, 10.75f}, view), glm::ivec2(0, 10));
    EXPECT_EQ(target.mapCoordsToPixel({-1.5f, 479.99f}, view), glm::ivec2(-1, 479));
}

TEST_F(TargetMapping, PointsBeyondIntegersSaturateAndNaNGivesZero) {
    const View view = wholeView(target.getSize());
    // Casting a NaN or an out-of-range float straight to int is undefined in C++, so the mapping
    // has to settle these values before it converts.
    EXPECT_EQ(target.mapCoordsToPixel({NaN, NaN}, view), glm::ivec2(0, 0));
    EXPECT_EQ(target.mapCoordsToPixel({1e30f, 10.0f}, view),
              glm::ivec2(std::numeric_limits<int>::max(), 10));
    EXPECT_EQ(target.mapCoordsToPixel({-1e30f, -1e30f}, view),
              glm::ivec2(std::numeric_limits<int>::min()));
}

struct RoundTripCase {
    const char* name;
    View view;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}
class TargetRoundTrip : public TargetMapping,
                        public ::testing::WithParamInterface<RoundTripCase> {};

// A pixel's corner lies on the border with its neighbours, where single-precision error may
// tip the truncation either way; its centre, halfway to the next corner, comes back exactly.
TEST_P(TargetRoundTrip, TakesEveryPixelToTheWorldAndBack) {
    const View& view = GetParam().view;
    const Rect<int> area = target.getViewport(view);
    for (int y = area.min.y; y < area.max.y; y += 7)
        for (int x = area.min.x; x < area.max.x; x += 5) {
            const glm::vec2 corner = target.mapPixelToCoords({x, y}, view);
            // The mapping is affine, so the mean of two opposite corners is the pixel's centre
            // even in a rotated view. In the whole view, pixel (5, 7) gives (5, 7) and (6, 8),
            // whose mean (5.5, 7.5) truncates back to (5, 7).
            const glm::vec2 centre =
                (corner + target.mapPixelToCoords({x + 1, y + 1}, view)) * 0.5f;
            ASSERT_EQ(target.mapCoordsToPixel(centre, view), glm::ivec2(x, y))
                << "pixel " << x << ", " << y << " centre " << centre.x << ", " << centre.y;
        }
}

View turnedAndZoomed() {
    View view = withViewport(View({100, 50}, {300, 200}), Rect<float>{{0.25f, 0.5f}, {0.75f, 1}});
    view.setRotation(0.5f);
    return view;
}

// The parameters are made while the tests are registered, before a fixture exists, so they can't
// ask the target for its size and have to repeat TargetMapping's 640 by 480.
INSTANTIATE_TEST_SUITE_P(Views, TargetRoundTrip,
                         ::testing::Values(RoundTripCase{"Whole", wholeView({640, 480})},
                                           RoundTripCase{"Quarter",
                                                         withViewport(wholeView({640, 480}),
                                                                      {{0.5f, 0.5f}, {1, 1}})},
                                           RoundTripCase{"TurnedAndZoomed", turnedAndZoomed()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetMapping, WithoutAViewTheCurrentOneCounts) {
    const View view = turnedAndZoomed();
    target.setView(view);
    for (glm::ivec2 pixel : {glm::ivec2(0, 0), glm::ivec2(200, 300), glm::ivec2(479, 401)}) {
        EXPECT_EQ(target.mapPixelToCoords(pixel), target.mapPixelToCoords(pixel, view));
        const glm::vec2 world(pixel);
        EXPECT_EQ(target.mapCoordsToPixel(world), target.mapCoordsToPixel(world, view));
    }
    // Shows that the view matters for this result; if the default view gave the same point, the
    // equalities above would prove little.
    EXPECT_NE(target.mapPixelToCoords({0, 0}), target.mapPixelToCoords({0, 0}, View()));
}

// Row 0 comes first in memory. At four bytes a pixel and a width of 640, row 239 starts at byte
// 239 * 2560 = 611840. The row has to be below the image's height.
Bytes rowOf(const Image& image, unsigned row) {
    const unsigned char* pixels = image.getPixelsPtr();
    const std::size_t width = image.getSize().x * 4u;
    return Bytes(pixels + row * width, pixels + (row + 1) * width);
}

Bytes repeated(const Color& color, unsigned count) {
    const gorv::test::Rgba rgba = gorv::test::bytesOf(color);
    Bytes bytes;
    for (unsigned i = 0; i < count; ++i)
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return bytes;
}

GLint boundFramebuffer() {
    return gorv::test::glInteger(GL_FRAMEBUFFER_BINDING);
}

class TargetCapture : public GlTest {};

// Red fills the top half of the window; the image begins with the bottom row.
TEST_F(TargetCapture, ReadsTheDrawnFrameBottomRowFirst) {
    WindowTarget window(GlTest::window());
    window.setView(wholeView(window.getSize()));
    window.clear(Colors::LightBlue);
    const gorv::Vertex top[] = {{{0, 0}, Colors::Red},
                                {{640, 0}, Colors::Red},
                                {{640, 240}, Colors::Red},
                                {{0, 240}, Colors::Red}};
    window.draw(gorv::PrimitiveType::TriangleFan, top, 4, {});

    const Image image = window.captureFramebuffer(window.getHandle());
    ASSERT_EQ(image.getSize(), glm::uvec2(640, 480));
    EXPECT_EQ(rowOf(image, 0), repeated(Colors::LightBlue, 640));
    // Rows 239 and 240 meet where the colours change, so together they reveal a picture that is
    // one row off, and their order reveals one that is upside down.
    EXPECT_EQ(rowOf(image, 239), repeated(Colors::LightBlue, 640));
    EXPECT_EQ(rowOf(image, 240), repeated(Colors::Red, 640));
    EXPECT_EQ(rowOf(image, 479), repeated(Colors::Red, 640));
    EXPECT_EQ(boundFramebuffer(), 0);
}

TEST_F(TargetCapture, OfAnotherFramebufferBindsItForTheReadAndRebindsThePreviousOne) {
    FramebufferTarget reader({3, 2});
    FramebufferTarget other({5, 5});
    // Different colours and sizes tell the two targets apart in the result: six Lime pixels in a 3
    // by 2 image mean the other's pixels and the reader's size.
    other.clear(Colors::Lime);
    reader.clear(Colors::Black);
    reader.activate();
    // Rows of 12 bytes padded to 16 would run past the image's buffer: the capture packs them.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);

    const Image image = reader.captureFramebuffer(other.getHandle());
    EXPECT_EQ(image.getSize(), glm::uvec2(3, 2));
    EXPECT_EQ(Bytes(image.getPixelsPtr(), image.getPixelsPtr() + 24), repeated(Colors::Lime, 6));
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(reader.getHandle()));
}

} // namespace
