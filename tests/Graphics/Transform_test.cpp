/*
 * Checks how a Transform places points and rectangles by comparing its matrix with results worked
 * out without it. Most cases are a Placement that makeTransform feeds through the four setters;
 * the matrix then goes through gorv::transform and isNear compares the outcome within a tolerance.
 * Expected values are literals or come from placeByHand, which applies the formula directly. Exact
 * comparison is kept for the default state, the matrix layout and the cached matrix, where no
 * rounding difference is acceptable.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>
#include <type_traits>

#include <gorv/Graphics/Transform.hpp>
#include <gorv/Graphics/View.hpp>

#include "Graphics/Geometry.hpp"

namespace {

using gorv::Rect;
using gorv::Transform;
using gorv::test::isNear;

// Stops the build once a member with its own copy operation or destructor is added, so a Transform
// can still be copied as plain bytes.
static_assert(std::is_trivially_copyable_v<Transform>);

struct Placement {
    glm::vec2 origin;
    glm::vec2 position;
    glm::vec2 scale;
    float degrees;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. A failed case then shows these values instead of raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << "origin " << ::testing::PrintToString(p.origin) << " position "
        << ::testing::PrintToString(p.position) << " scale " << ::testing::PrintToString(p.scale)
        << " rotation " << p.degrees;
}

Transform makeTransform(const Placement& p) {
    Transform t;
    t.setOrigin(p.origin);
    t.setPosition(p.position);
    t.setScale(p.scale);
    t.setRotation(p.degrees);
    return t;
}

// position + R * (scale * (local - origin)), worked out in double precision.
glm::vec2 placeByHand(const Placement& p, glm::vec2 local) {
    // The angle is not reduced to one turn, since sine and cosine repeat. For origin (5, -2),
    // position (40, 30), scale 1 and 30 degrees, local (0, 0) gives x = -5 and y = 2, and so about
    // (34.67, 29.23).
    const double angle = p.degrees * 3.14159265358979323846 / 180.0;
    // The subtraction is still done in float, which is exact for the small whole numbers used in
    // these cases; the product and the rotation are in double.
    const double x = double(p.scale.x) * (local.x - p.origin.x);
    const double y = double(p.scale.y) * (local.y - p.origin.y);
    return {float(p.position.x + std::cos(angle) * x - std::sin(angle) * y),
            float(p.position.y + std::sin(angle) * x + std::cos(angle) * y)};
}

TEST(Transform, StartsAsTheIdentity) {
    const Transform t;
    EXPECT_EQ(t.getOrigin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(t.getPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(t.getScale(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(t.getRotation(), 0.0f);
    // glm::mat3(1.0f) sets the diagonal to 1 and the rest to 0.
    EXPECT_EQ(t.getTransform(), glm::mat3(1.0f));
}

struct PlaceCase {
    glm::vec2 local;
    glm::vec2 world;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.local) << " to " << ::testing::PrintToString(c.world);
}
class TransformQuarterTurn : public ::testing::TestWithParam<PlaceCase> {};

// A positive rotation turns +x toward +y: clockwise on the screen, where y grows downward.
TEST_P(TransformQuarterTurn, PlacesTheOriginAtThePositionAndTurnsAboutIt) {
    const Transform t = makeTransform({{10.0f, 10.0f}, {100.0f, 50.0f}, {2.0f, 2.0f}, 90.0f});
    EXPECT_TRUE(
        isNear(gorv::transform(t.getTransform(), GetParam().local), GetParam().world, 1e-5f));
}

// Local (11, 10) is (1, 0) from the origin, scales to (2, 0), turns to (0, 2) and lands on (100,
// 52). Local (10, 11) goes through (0, 2) and (-2, 0) to (98, 50). The first point is the origin
// itself, so it lands on the position.
INSTANTIATE_TEST_SUITE_P(Points, TransformQuarterTurn,
                         ::testing::Values(PlaceCase{{10.0f, 10.0f}, {100.0f, 50.0f}},
                                           PlaceCase{{11.0f, 10.0f}, {100.0f, 52.0f}},
                                           PlaceCase{{10.0f, 11.0f}, {98.0f, 50.0f}}));

class TransformPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(TransformPlacement, ScalesPerAxisThenRotatesThenTranslates) {
    const Placement& p = GetParam();
    const glm::mat3 m = makeTransform(p).getTransform();
    // The origin is among the points because it must land on the position whatever the scale and
    // rotation.
    for (const glm::vec2 local :
         {glm::vec2(0.0f, 0.0f), glm::vec2(3.0f, -7.0f), glm::vec2(-20.0f, 15.0f), p.origin}) {
        const glm::vec2 expected = placeByHand(p, local);
        // The tolerance grows with the distance from zero, as float rounding does: a point 50
        // units out may be off by 0.0005. The floor of 1 keeps it from vanishing for points near
        // zero.
        EXPECT_TRUE(isNear(gorv::transform(m, local), expected,
                           1e-5f * std::max(1.0f, glm::length(expected))))
            << "local (" << local.x << ", " << local.y << ")";
    }
}

// The cases cover unequal scales without rotation, rotation alone, a mirrored y axis with a
// negative angle, and an angle beyond a full turn (400 degrees places points as 40 does).
INSTANTIATE_TEST_SUITE_P(
    Placements, TransformPlacement,
    ::testing::Values(Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 0.5f}, 0.0f},
                      Placement{{5.0f, -2.0f}, {40.0f, 30.0f}, {1.0f, 1.0f}, 30.0f},
                      Placement{{5.0f, -2.0f}, {40.0f, 30.0f}, {2.0f, -3.0f}, -135.0f},
                      Placement{{-8.0f, 4.0f}, {-1.0f, 2.5f}, {0.25f, 4.0f}, 400.0f}));

TEST(TransformMatrix, HoldsEachRowOfTheMapInOneGlmColumn) {
    const Transform t = makeTransform({{1.0f, 2.0f}, {10.0f, 20.0f}, {3.0f, 4.0f}, 0.0f});
    const glm::mat3 matrix = t.getTransform();
    const float* m = glm::value_ptr(matrix);
    // The translation is position minus scale times origin: 10 - 3 * 1 = 7 and 20 - 4 * 2 = 12.
    // value_ptr walks the matrix column by column, so with a row of the map in each column these
    // land at indices 2 and 5, not 6 and 7.
    const float expected[9] = {3.0f, 0.0f, 7.0f, 0.0f, 4.0f, 12.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], expected[i]) << "m" << i;
}

struct Change {
    const char* name;
    std::function<void(Transform&)> apply;
    // Must equal the starting placement of the test below with just the one changed property
    // replaced.
    Placement after;
};
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}
class TransformCache : public ::testing::TestWithParam<Change> {};

// Each change must invalidate a matrix that was already computed.
TEST_P(TransformCache, ComputesTheMatrixAgainAfterAChange) {
    const Placement before{{1.0f, 2.0f}, {10.0f, 20.0f}, {3.0f, 4.0f}, 15.0f};
    Transform t = makeTransform(before);
    // This read makes the Transform compute its matrix before the change. Without it, a setter
    // that forgets to mark the matrix as outdated would go unnoticed.
    const glm::mat3 old = t.getTransform();

    GetParam().apply(t);

    const glm::mat3 expected = makeTransform(GetParam().after).getTransform();
    // Shows that the change has an effect on the matrix at all, so that a stale one could not
    // match the expected one by chance.
    EXPECT_NE(t.getTransform(), old);
    EXPECT_EQ(t.getTransform(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, TransformCache,
    ::testing::Values(Change{"Origin",
                             [](Transform& t) {
                                 t.setOrigin({-1.0f, 0.0f});
                             },
                             {{-1.0f, 0.0f}, {10.0f, 20.0f}, {3.0f, 4.0f}, 15.0f}},
                      Change{"Position",
                             [](Transform& t) {
                                 t.setPosition({0.0f, 5.0f});
                             },
                             {{1.0f, 2.0f}, {0.0f, 5.0f}, {3.0f, 4.0f}, 15.0f}},
                      Change{"Scale",
                             [](Transform& t) {
                                 t.setScale({0.5f, 0.5f});
                             },
                             {{1.0f, 2.0f}, {10.0f, 20.0f}, {0.5f, 0.5f}, 15.0f}},
                      Change{"Rotation",
                             [](Transform& t) { t.setRotation(-60.0f); },
                             {{1.0f, 2.0f}, {10.0f, 20.0f}, {3.0f, 4.0f}, -60.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The render target multiplies a draw's transform by the view's matrix in this order.
TEST(TransformThenView, GlmProductMapsThroughTheLeftOperandFirst) {
    const Transform t = makeTransform({{0.0f, 0.0f}, {100.0f, 0.0f}, {1.0f, 1.0f}, 90.0f});
    const gorv::View view;
    const glm::vec2 local(50.0f, 0.0f); // to (100, 50) in the world
    // With row vectors, v * (T * V) equals (v * T) * V, so the left matrix acts first. The default
    // view then shows 1000 units across two units of device coordinates: 100 * 2 / 1000 = 0.2, and
    // y is flipped, so 50 becomes -0.1.
    const glm::vec2 ndc = gorv::transform(t.getTransform() * view.getTransform(), local);
    EXPECT_TRUE(isNear(ndc, {0.2f, -0.1f}, 1e-6f));
}

struct RectCase {
    const char* name;
    Placement placement;
    Rect<float> input;
    Rect<float> expected;
};
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}
class TransformRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(TransformRect, GivesTheBoundsOfTheFourTransformedCorners) {
    const RectCase& c = GetParam();
    const Rect<float> r = gorv::transform(makeTransform(c.placement).getTransform(), c.input);
    EXPECT_TRUE(isNear(r.min, c.expected.min, 1e-4f));
    EXPECT_TRUE(isNear(r.max, c.expected.max, 1e-4f));
}

// A quarter turn takes (x, y) to (-y, x), so the corner (4, 2) goes to (-2, 4) and the bounds
// become (-2, 0) to (0, 4). In the half turn and the mirrored case the old minimum supplies part
// of the new maximum, so the bounds must be sorted again after the mapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformRect,
    ::testing::Values(RectCase{"Translation",
                               {{0.0f, 0.0f}, {5.0f, -3.0f}, {1.0f, 1.0f}, 0.0f},
                               {{0.0f, 0.0f}, {4.0f, 2.0f}},
                               {{5.0f, -3.0f}, {9.0f, -1.0f}}},
                      RectCase{"QuarterTurn",
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 90.0f},
                               {{0.0f, 0.0f}, {4.0f, 2.0f}},
                               {{-2.0f, 0.0f}, {0.0f, 4.0f}}},
                      RectCase{"HalfTurn",
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, 180.0f},
                               {{1.0f, 2.0f}, {4.0f, 3.0f}},
                               {{-4.0f, -3.0f}, {-1.0f, -2.0f}}},
                      RectCase{"MirroredX",
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {-2.0f, 1.0f}, 0.0f},
                               {{1.0f, 2.0f}, {4.0f, 3.0f}},
                               {{-8.0f, 2.0f}, {-2.0f, 3.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test may share the name of the fixture above, since the parameterised suite is
// registered with the prefix Cases.
TEST(TransformRect, TurnedByFortyFiveDegreesGrowsAroundTheImageOfTheCentre) {
    const Transform t = makeTransform({{2.0f, 1.0f}, {50.0f, 60.0f}, {1.0f, 1.0f}, 45.0f});
    const Rect<float> input{{0.0f, 0.0f}, {4.0f, 2.0f}};
    const Rect<float> r = gorv::transform(t.getTransform(), input);

    // The centre of the input is (2, 1), which is also the origin, so its image is the position
    // (50, 60).
    const glm::vec2 centre = gorv::transform(t.getTransform(), (input.min + input.max) * 0.5f);
    EXPECT_TRUE(isNear((r.min + r.max) * 0.5f, centre, 1e-5f));
    // Each side of the bounds spans the projections of both sides: (4 + 2) / sqrt(2).
    const float side = 6.0f / std::sqrt(2.0f);
    // The expected side is about 4.243 for both axes, although the input is twice as wide as it is
    // high.
    EXPECT_TRUE(isNear(r.max - r.min, {side, side}, 1e-5f));
}

} // namespace
