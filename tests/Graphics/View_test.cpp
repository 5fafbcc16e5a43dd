/*
 * Checks how a View maps world points to normalised device coordinates and back, and how its
 * setters, zoom, move and reset change its state. The mapping tests send points through
 * gorv::transform with the matrix or its inverse and compare within a tolerance, while the state
 * tests compare exactly, with values chosen so that the arithmetic does not round. Rotations are
 * in radians here, unlike the degrees of a Transform. The viewport tests at the end also pin down
 * which assertion stops an invalid value, by its expression, file and line.
 */
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <type_traits>

#include <gorv/Graphics/Transform.hpp>
#include <gorv/Graphics/View.hpp>

#include "Graphics/Geometry.hpp"
#include "support/Assertion.hpp"

namespace {

using gorv::Rect;
using gorv::View;
using gorv::test::isNear;

constexpr float HalfPi = 1.57079632679f;
const Rect<float> Screen800By600{{0.0f, 0.0f}, {800.0f, 600.0f}};

static_assert(std::is_trivially_copyable_v<View>);
static_assert(std::is_trivially_copyable_v<Rect<float>>);
static_assert(std::is_trivially_copyable_v<Rect<int>>);

// Sets the rotation through its setter, since the constructors used in these tests take an area
// but no angle.
View makeView(glm::vec2 center, glm::vec2 size, float rotation) {
    View view;
    view.setCenter(center);
    view.setSize(size);
    view.setRotation(rotation);
    return view;
}

// Compares without tolerance, so it suits rectangles that are stored unchanged or computed without
// rounding.
bool sameRect(const Rect<float>& a, const Rect<float>& b) {
    return a.min == b.min && a.max == b.max;
}

TEST(View, DefaultShowsAThousandUnitsSquareAroundTheOriginOverTheWholeTarget) {
    const View view;
    EXPECT_EQ(view.getCenter(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(view.getSize(), glm::vec2(1000.0f, 1000.0f));
    EXPECT_EQ(view.getRotation(), 0.0f);
    EXPECT_TRUE(sameRect(view.getViewport(), {{0.0f, 0.0f}, {1.0f, 1.0f}}));
}

TEST(View, FromARectangleTakesItsSizeAndCentre) {
    const View view(Screen800By600);
    EXPECT_EQ(view.getCenter(), glm::vec2(400.0f, 300.0f));
    EXPECT_EQ(view.getSize(), glm::vec2(800.0f, 600.0f));
    EXPECT_EQ(view.getRotation(), 0.0f);
    EXPECT_TRUE(sameRect(view.getViewport(), {{0.0f, 0.0f}, {1.0f, 1.0f}}));
}

struct MapCase {
    const char* name;
    View view;
    glm::vec2 world;
    glm::vec2 ndc;
};
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}
class ViewMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(ViewMapping, TakesTheWorldPointToNormalisedDeviceCoordinates) {
    const MapCase& c = GetParam();
    // With centre (3, 4) and size 100 by 50, the point (3, -21) is 25 units above the centre and
    // gives 25 * 2 / 50 = 1. After a quarter turn, a point one unit to the right goes up and is
    // divided by the half height, 1 / 25 = 0.04; one unit below goes right, 1 / 50 = 0.02. So the
    // rotation comes before the scaling.
    EXPECT_TRUE(isNear(gorv::transform(c.view.getTransform(), c.world), c.ndc, 1e-6f));
}

// World y grows downward: the top edge of the area shown goes to +1, OpenGL's top. A positive
// rotation turns the world counter-clockwise on the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewMapping,
    ::testing::Values(
        MapCase{"DefaultTopLeft", View(), {-500.0f, -500.0f}, {-1.0f, 1.0f}},
        MapCase{"DefaultBottomRight", View(), {500.0f, 500.0f}, {1.0f, -1.0f}},
        MapCase{"DefaultCentre", View(), {0.0f, 0.0f}, {0.0f, 0.0f}},
        MapCase{"RectTopLeft", View(Screen800By600), {0.0f, 0.0f}, {-1.0f, 1.0f}},
        MapCase{"RectBottomRight", View(Screen800By600), {800.0f, 600.0f}, {1.0f, -1.0f}},
        MapCase{"OffCentreTopEdge", View({3.0f, 4.0f}, {100.0f, 50.0f}), {3.0f, -21.0f}, {0, 1}},
        MapCase{"OffCentreRightEdge", View({3.0f, 4.0f}, {100.0f, 50.0f}), {53.0f, 4.0f}, {1, 0}},
        MapCase{"QuarterTurnRightGoesUp",
                makeView({3.0f, 4.0f}, {100.0f, 50.0f}, HalfPi),
                {4.0f, 4.0f},
                {0.0f, 0.04f}},
        MapCase{"QuarterTurnBelowGoesRight",
                makeView({3.0f, 4.0f}, {100.0f, 50.0f}, HalfPi),
                {3.0f, 5.0f},
                {0.02f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewTransform, HoldsEachRowOfTheMapInOneGlmColumn) {
    const View view({10.0f, 20.0f}, {200.0f, 100.0f});
    const glm::mat3 matrix = view.getTransform();
    const float* m = glm::value_ptr(matrix);
    const float a = 2.0f / 200.0f;
    const float b = 2.0f / 100.0f;
    // x maps to a * (x - 10) and y to -b * (y - 20). With a = 0.01 and b = 0.02 the constant terms
    // are -0.1 and 0.4, stored at indices 2 and 5.
    const float expected[9] = {a, 0.0f, -a * 10.0f, 0.0f, -b, b * 20.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(m[i], expected[i]) << "m" << i;
}

TEST(ViewTransform, IsAppliedToTheRowVectorAsGlmMultipliesItFromTheLeft) {
    const glm::mat3 m = makeView({-7.0f, 12.0f}, {64.0f, 48.0f}, 0.7f).getTransform();
    const glm::vec2 point(5.0f, -3.0f);
    // glm multiplies a row vector by taking its dot product with each column, and each column
    // holds one row of the map. The last column is (0, 0, 1), so z stays 1 and no division is
    // needed.
    const glm::vec3 product = glm::vec3(point, 1.0f) * m;
    EXPECT_TRUE(isNear(gorv::transform(m, point), glm::vec2(product), 1e-6f));
    EXPECT_FLOAT_EQ(product.z, 1.0f);
}

struct RoundTripCase {
    View view;
    glm::vec2 point;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << "centre " << ::testing::PrintToString(c.view.getCenter()) << " size "
        << ::testing::PrintToString(c.view.getSize()) << " rotation " << c.view.getRotation()
        << " point " << ::testing::PrintToString(c.point);
}
class ViewInverse : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ViewInverse, TakesTheImageOfAPointBackToThePoint) {
    const RoundTripCase& c = GetParam();
    const glm::vec2 ndc = gorv::transform(c.view.getTransform(), c.point);
    const glm::vec2 back = gorv::transform(c.view.getInverseTransform(), ndc);
    // The allowed error grows with the distance of the point from zero: for (123, -456), about 472
    // units out, it is roughly 0.047.
    EXPECT_TRUE(isNear(back, c.point, 1e-4f * std::max(1.0f, glm::length(c.point))));
}

// Besides plain views, the cases take a small area far from the world's origin and a rotation of
// 100 radians, which is many full turns.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewInverse,
    ::testing::Values(
        RoundTripCase{View(), {123.0f, -456.0f}},
        RoundTripCase{View(Screen800By600), {800.0f, 600.0f}},
        RoundTripCase{makeView({3.0f, 4.0f}, {100.0f, 50.0f}, HalfPi), {4.0f, 4.0f}},
        RoundTripCase{makeView({-250.0f, 75.0f}, {640.0f, 480.0f}, 0.3f), {10.0f, 20.0f}},
        RoundTripCase{makeView({1e4f, -2e4f}, {1.5f, 3.0f}, -2.5f), {1e4f + 0.5f, -2e4f - 1.0f}},
        RoundTripCase{makeView({0.0f, 0.0f}, {2.0f, 2.0f}, 100.0f), {0.5f, -0.25f}}));

class ViewZoomAboutAPoint : public ::testing::TestWithParam<float> {};

TEST_P(ViewZoomAboutAPoint, KeepsThePointWhereItIsOnTheScreen) {
    View view = makeView({0.0f, 0.0f}, {100.0f, 100.0f}, GetParam());
    const glm::vec2 point(30.0f, 20.0f);
    // Has to be taken before the zoom, as it is the screen position that the zoom must preserve.
    const glm::vec2 before = gorv::transform(view.getTransform(), point);

    view.zoom(0.5f, point);

    // The offset from the point to the centre shrinks with the size: (30, 20) + 0.5 * (-30, -20) =
    // (15, 10). Without rotation the point is at 30 * 2 / 100 = 0.6 before and 15 * 2 / 50 = 0.6
    // after. The rotation does not enter into the new centre.
    EXPECT_EQ(view.getCenter(), glm::vec2(15.0f, 10.0f));
    EXPECT_EQ(view.getSize(), glm::vec2(50.0f, 50.0f));
    EXPECT_EQ(view.getRotation(), GetParam());
    EXPECT_TRUE(isNear(gorv::transform(view.getTransform(), point), before, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(Rotations, ViewZoomAboutAPoint,
                         ::testing::Values(0.0f, 0.3f, HalfPi, 2.0f, -1.0f, 7.0f));

TEST(ViewZoom, ScalesTheSizeAndKeepsTheCentre) {
    View view({5.0f, -5.0f}, {100.0f, 40.0f});
    // A factor above 1 enlarges the area shown, so things look smaller on the screen.
    view.zoom(2.0f);
    EXPECT_EQ(view.getSize(), glm::vec2(200.0f, 80.0f));
    EXPECT_EQ(view.getCenter(), glm::vec2(5.0f, -5.0f));
}

TEST(ViewMoveAndRotate, AddToCentreAndRotationWithoutWrapping) {
    View view({5.0f, -5.0f}, {100.0f, 40.0f});
    view.move({1.5f, 2.0f});
    view.move({-0.5f, 1.0f});
    view.rotate(4.0f);
    view.rotate(3.0f);
    EXPECT_EQ(view.getCenter(), glm::vec2(6.0f, -2.0f));
    // 7 radians is more than a full turn of about 6.28 and must still come back as 7, not as 0.72.
    EXPECT_EQ(view.getRotation(), 7.0f);
}

TEST(ViewReset, ShowsTheRectangleButKeepsRotationAndViewport) {
    View view;
    const Rect<float> viewport{{0.25f, 0.0f}, {0.75f, 1.0f}};
    view.rotate(1.0f);
    view.setViewport(viewport);

    view.reset({{-10.0f, 20.0f}, {30.0f, 120.0f}});

    // The centre is the middle of the corners, (-10 + 30) / 2 = 10 and (20 + 120) / 2 = 70, and
    // the size is their difference, 40 by 100.
    EXPECT_EQ(view.getCenter(), glm::vec2(10.0f, 70.0f));
    EXPECT_EQ(view.getSize(), glm::vec2(40.0f, 100.0f));
    EXPECT_EQ(view.getRotation(), 1.0f);
    EXPECT_TRUE(sameRect(view.getViewport(), viewport));
}

TEST(ViewBounds, AreCentreMinusAndPlusHalfTheSizeWhateverTheRotation) {
    View view({10.0f, 20.0f}, {60.0f, 30.0f});
    // Half the size is (30, 15), so the corners are (10 - 30, 20 - 15) and (10 + 30, 20 + 15).
    const Rect<float> expected{{-20.0f, 5.0f}, {40.0f, 35.0f}};
    EXPECT_TRUE(sameRect(view.getBounds(), expected));
    view.rotate(0.8f);
    // The bounds do not grow to enclose the turned area, so code that needs everything visible in
    // a rotated view cannot rely on them.
    EXPECT_TRUE(sameRect(view.getBounds(), expected));
}

class SetViewportAccepts : public ::testing::TestWithParam<Rect<float>> {};

TEST_P(SetViewportAccepts, ValuesFromZeroToOneInEitherCornerOrder) {
    View view;
    view.setViewport(GetParam());
    // Corners given in reverse, such as 0.8 to 0.2, must come back as they were given and not
    // sorted.
    EXPECT_TRUE(sameRect(view.getViewport(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Viewports, SetViewportAccepts,
                         ::testing::Values(Rect<float>{{0.0f, 0.0f}, {1.0f, 1.0f}},
                                           Rect<float>{{0.25f, 0.0f}, {0.75f, 1.0f}},
                                           Rect<float>{{0.8f, 0.0f}, {0.2f, 1.0f}},
                                           Rect<float>{{1.0f, 1.0f}, {0.0f, 0.0f}}));

// The expression and the line must match the assertion in src/Graphics/View, so these cases have
// to follow when its checks move or are reworded.
struct RefusedViewport {
    Rect<float> viewport;
    const char* expression;
    unsigned line;
};
void PrintTo(const RefusedViewport& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.viewport) << " at " << c.expression;
}
// GoogleTest runs suites whose name ends in DeathTest before the others, ahead of tests that might
// start threads.
class SetViewportDeathTest : public ::testing::TestWithParam<RefusedViewport> {};

TEST_P(SetViewportDeathTest, StopsAtTheFirstValueOutsideZeroToOne) {
    const RefusedViewport& c = GetParam();
    View view;
    EXPECT_DEATH(view.setViewport(c.viewport),
                 gorv::test::assertionLine(c.expression, "src/Graphics/View", c.line));
}

// The fifth case has two values out of range, min.y = 2 and max.x = -1, and expects min.y, which
// fixes the order of the checks. In the last one 1.0000001f is the next float above 1, so the
// limit has no tolerance.
INSTANTIATE_TEST_SUITE_P(
    Viewports, SetViewportDeathTest,
    ::testing::Values(
        RefusedViewport{{{-0.1f, 0.0f}, {1.0f, 1.0f}}, "isClamped(viewport.min.x)", 57},
        RefusedViewport{{{0.0f, -0.5f}, {1.0f, 1.0f}}, "isClamped(viewport.min.y)", 58},
        RefusedViewport{{{0.0f, 0.0f}, {1.5f, 1.0f}}, "isClamped(viewport.max.x)", 59},
        RefusedViewport{{{0.0f, 0.0f}, {1.0f, 1.01f}}, "isClamped(viewport.max.y)", 60},
        RefusedViewport{{{0.0f, 2.0f}, {-1.0f, 1.0f}}, "isClamped(viewport.min.y)", 58},
        RefusedViewport{{{1.0f, 1.0f}, {1.0f, 1.0000001f}}, "isClamped(viewport.max.y)", 60}));

} // namespace
