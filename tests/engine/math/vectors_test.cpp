/*
 * Checks blending, stepping and angle folding for vectors, colours and plain numbers against
 * values worked out by hand. Two tables drive the spherical blend and the angle blend, and the
 * other tests call the functions directly. Many cases sit where a formula could divide by zero or
 * run past its end: factors outside 0 to 1, equal points, zero vectors and opposite directions.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/types.h"
#include "engine/math/vectors.h"
#include "support/math_assertions.h"

namespace engine {
namespace {

using testing_support::Near;

TEST(VectorsTest, LerpClampsItsFactor) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(5, -2, 3);
    // A quarter of the way: 1 + 0.25 * 4 = 2 and 2 - 0.25 * 4 = 1.
    EXPECT_TRUE(Near(Vectors::Lerp(a, b, 0.25f), {2, 1, 3}));
    EXPECT_TRUE(Near(Vectors::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Near(Vectors::Lerp(a, b, 2.0f), b));
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -0.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
    // Compared exactly, so the clamped blend has to land on the end colour itself.
    const Color c = Vectors::Lerp(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.2f, 1}, 3.0f);
    EXPECT_TRUE((c == Color{1, 0.5f, 0.2f, 1})) << c.r << ", " << c.g << ", " << c.b << ", " << c.a;
}

struct SlerpCase {
    const char* name;
    Vector3 a;
    Vector3 b;
    float t;
    Vector3 expected;
};

void PrintTo(const SlerpCase& c, std::ostream* out) {
    *out << c.name;
}

class SlerpTest : public ::testing::TestWithParam<SlerpCase> {};

// Turns along the arc and blends the length, so a camera swinging round keeps its distance.
TEST_P(SlerpTest, TurnsAlongTheArc) {
    const SlerpCase c = GetParam();
    EXPECT_TRUE(Near(Vectors::Slerp(c.a, c.b, c.t), c.expected));
}

// Sine and cosine of 45 degrees.
const float Half = std::sqrt(0.5f);

// LengthBlends turns 45 degrees while the length goes from 2 to 4, so it is 3 there. AThird is 30
// degrees from Z: 3 * sin 30 = 1.5 and 3 * cos 30 = 3 * sqrt(0.75). SameDirection has no angle,
// where the sine to divide by is zero. A zero vector has no direction, so FromZero takes the other
// one's, with a quarter of its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlerpTest,
    ::testing::Values(
        SlerpCase{"Halfway", {1, 0, 0}, {0, 0, 1}, 0.5f, {Half, 0, Half}},
        SlerpCase{"LengthBlends", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * Half, 3 * Half, 0}},
        SlerpCase{"AThird", {0, 0, 3}, {3, 0, 0}, 1.0f / 3.0f, {1.5f, 0, 3 * std::sqrt(0.75f)}},
        SlerpCase{"Start", {1, 0, 0}, {0, 1, 0}, 0.0f, {1, 0, 0}},
        SlerpCase{"ClampedBelow", {1, 0, 0}, {0, 1, 0}, -2.0f, {1, 0, 0}},
        SlerpCase{"ClampedAbove", {1, 0, 0}, {0, 1, 0}, 3.0f, {0, 1, 0}},
        SlerpCase{"SameDirection", {0, 1, 0}, {0, 3, 0}, 0.5f, {0, 2, 0}},
        SlerpCase{"FromZero", {0, 0, 0}, {0, 0, 2}, 0.25f, {0, 0, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VectorsTest, SlerpBetweenOppositeDirectionsGoesRoundAPerpendicular) {
    // Opposite directions span no single plane, so many arcs are right. The test therefore asks
    // that the midpoint keeps length 2 and is perpendicular to Z, and not where it lies.
    const Vector3 mid = Vectors::Slerp({0, 0, 2}, {0, 0, -2}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 2.0f, 1e-4f);
    EXPECT_NEAR(mid.z, 0.0f, 1e-4f);
    EXPECT_TRUE(Near(Vectors::Slerp({0, 0, 2}, {0, 0, -2}, 1.0f), {0, 0, -2}));
}

TEST(VectorsTest, MoveTowardsStepsByAtMostTheDistanceAndNeverOvershoots) {
    const Vector3 from(0, 0, 0);
    const Vector3 to(3, 4, 0);
    // The distance is 5, so a step of 1 covers a fifth of {3, 4, 0}.
    EXPECT_TRUE(Near(Vectors::MoveTowards(from, to, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(Vectors::MoveTowards(from, to, 5.0f), to));
    EXPECT_TRUE(Near(Vectors::MoveTowards(from, to, 50.0f), to));
    // With no distance left, there is no direction to normalize.
    EXPECT_TRUE(Near(Vectors::MoveTowards(to, to, 1.0f), to));
    EXPECT_TRUE(Near(Vectors::MoveTowards(from, to, 0.0f), from));

    EXPECT_FLOAT_EQ(Mathf::MoveTowards(2, 10, 3), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(2, -10, 3), -1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(2, 3, 3), 3);
}

struct AngleCase {
    const char* name;
    float a;
    float b;
    float t;
    float expected;
};

void PrintTo(const AngleCase& c, std::ostream* out) {
    *out << c.name;
}

class LerpAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(LerpAngleTest, GoesTheShorterWayRound) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f);
}

// The result starts at a and moves by the folded difference, without being wrapped itself: 350 to
// 10 is +20, so halfway is 360 and not 0. From 0 to 725 the difference folds to 5.
INSTANTIATE_TEST_SUITE_P(Cases, LerpAngleTest,
                         ::testing::Values(AngleCase{"Plain", 10, 50, 0.5f, 30},
                                           AngleCase{"AcrossZeroUp", 350, 10, 0.5f, 360},
                                           AngleCase{"AcrossZeroDown", 10, 350, 0.5f, 0},
                                           AngleCase{"ManyTurnsApart", 0, 725, 1.0f, 5},
                                           AngleCase{"Negative", -170, 170, 0.5f, -180},
                                           AngleCase{"Clamped", 0, 90, 2.0f, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathfTest, DeltaAngleAndRepeatFoldIntoTheirRanges) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // Half a turn reads as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 1080 + 90), 90);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    // The result lies in [0, 3): -1 comes up to 2, and 3 itself goes to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3, 3), 0);
}

}  // namespace
}  // namespace engine
