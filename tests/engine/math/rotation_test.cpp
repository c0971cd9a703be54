#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/rotation.h"
#include "engine/math/types.h"

#include "support/math_assertions.h"

namespace engine {
namespace {

constexpr float Tolerance = 1e-4f;

using testing_support::Near;
using testing_support::SameRotation;

std::string Spell(float v) {
    const int rounded = static_cast<int>(std::lround(v));
    // Appended, not `"M" + ...`: GCC 12 at -O3 takes that for an overlapping copy (GCC bug
    // 105329, a false -Wrestrict in std::string).
    return rounded < 0 ? std::string("M").append(std::to_string(-rounded))
                       : std::to_string(rounded);
}

// For example {-30, 200, -10} becomes M30_200_M10.
std::string SpellAngles(const Vector3& e) {
    return Spell(e.x) + "_" + Spell(e.y) + "_" + Spell(e.z);
}

void PrintVector(const Vector3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// The vector is turned by the Euler angles and must land on the expected one.
struct TurnCase {
    Vector3 euler;
    Vector3 vector;
    Vector3 expected;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    PrintVector(c.euler, out);
    *out << " turning ";
    PrintVector(c.vector, out);
}

class EulerOrderTest : public ::testing::TestWithParam<TurnCase> {};

// Each mixed turn below gives another answer if any two of the three turns swap places.
TEST_P(EulerOrderTest, TurnsAboutZThenXThenY) {
    const TurnCase c = GetParam();
    EXPECT_TRUE(Near(Rotation::Euler(c.euler) * c.vector, c.expected, Tolerance));
}

// The first three cases fix the sign of each single turn: Y takes +Z to +X, X takes +Z to -Y, and
// Z takes +X to +Y. The last one chains all three: +X goes to +Y about Z, then to +Z about X, then
// back to +X about Y.
INSTANTIATE_TEST_SUITE_P(Turns, EulerOrderTest,
                         ::testing::Values(TurnCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           TurnCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           TurnCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                           TurnCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           TurnCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                                           TurnCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                                           TurnCase{{90, 90, 90}, {1, 0, 0}, {1, 0, 0}}),
                         [](const auto& info) {
                             return SpellAngles(info.param.euler) + "Turns" +
                                    SpellAngles(info.param.vector);
                         });

struct EulerCase {
    Vector3 given;
    // What reading back gives: the same angles in [0, 360) when x lies within +-90 degrees, else
    // the equivalent triple with x folded into that band.
    Vector3 readBack;
    // Only where the rounded angles would not tell the case apart.
    const char* name = nullptr;
};

void PrintTo(const EulerCase& c, std::ostream* out) {
    PrintVector(c.given, out);
}

class EulerRoundTripTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTripTest, ReadsBackTheSameRotationWithEachAngleIn0To360) {
    const EulerCase c = GetParam();
    const Quaternion q = Rotation::Euler(c.given);
    const Vector3 read = Rotation::ToEuler(q);
    // The range needs its own check, because the angle difference below cannot tell 360 from 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(read[i], 0.0f) << "axis " << i;
        EXPECT_LT(read[i], 360.0f) << "axis " << i;
    }
    for (int i = 0; i < 3; ++i) {
        // 359.99 and 0.01 are the same angle.
        EXPECT_NEAR(Mathf::DeltaAngle(read[i], c.readBack[i]), 0.0f, 0.02f)
            << "axis " << i << " reads " << read[i];
    }
    // The triple read back may differ from the one given, yet it must build the same rotation.
    EXPECT_TRUE(SameRotation(Rotation::Euler(read), q));
}

// With x beyond 90 the triple folds: {120, 0, 0} becomes x = 180 - 120 = 60, with yaw and roll
// each moved by 180. At x = 90 just the difference of yaw and roll counts, so 30 and 20 read as
// yaw 10. At x = -90 it is their sum, so yaw reads 50. The last case would spell 0_0_0 like the
// first, and test names must be unique, hence its own name.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTripTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                      EulerCase{{-30, 200, -10}, {330, 200, 350}},
                      EulerCase{{10, 350, 0}, {10, 350, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{0, 180, 0}, {0, 180, 0}}, EulerCase{{0, 0, 180}, {0, 0, 180}},
                      EulerCase{{45, 0, 0}, {45, 0, 0}}, EulerCase{{89, 10, 20}, {89, 10, 20}},
                      EulerCase{{-89, 300, 5}, {271, 300, 5}},
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      EulerCase{{180, 90, 0}, {0, 270, 180}},
                      EulerCase{{720, -720, 405}, {0, 0, 45}},
                      // Straight up or down: yaw and roll turn about one axis, roll reads 0.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}},
                      // A hair below zero must read as 0, not as 360.
                      EulerCase{{0, -0.00001f, 0}, {0, 0, 0}, "HairBelowZeroYaw"}),
    [](const auto& info) {
        return info.param.name != nullptr ? std::string(info.param.name)
                                          : SpellAngles(info.param.given);
    });

// The axis is a direction and its length of 5 must not change the turn. A zero axis cannot be
// normalized and gives the identity, written here with w first.
TEST(RotationTest, AngleAxisTurnsAboutAnyAxisLength) {
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(90, {0, 5, 0}), Rotation::Euler({0, 90, 0})));
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(30, {0, 0, 0}), Quaternion(1, 0, 0, 0)))
        << "no axis, no turn";
}

struct LookCase {
    const char* name;
    // Needs no unit length.
    Vector3 forward;
    // A hint that need not be at right angles to forward.
    Vector3 up;
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

// Rebuilds the three axes from the quaternion and checks that they have the right directions and
// handedness. Y cross Z is X in this frame, so a mirrored result would give the opposite right
// vector.
TEST_P(LookRotationTest, PointsForwardAndKeepsUpAsCloseAsItCan) {
    const LookCase c = GetParam();
    const Quaternion q = Rotation::LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, Tolerance);
    const Vector3 forward = q * Vector3(0, 0, 1);
    const Vector3 up = q * Vector3(0, 1, 0);
    const Vector3 right = q * Vector3(1, 0, 0);
    EXPECT_TRUE(Near(forward, glm::normalize(c.forward), Tolerance));
    EXPECT_NEAR(glm::dot(up, forward), 0.0f, Tolerance);
    EXPECT_TRUE(Near(glm::cross(up, forward), right, Tolerance)) << "a proper rotation, no mirror";
    // The best possible up is the hint with its part along forward taken away. For RolledUp
    // nothing is taken away and {1, 1, 0} is just normalized. For StraightUp and StraightDown
    // nothing remains, so the comparison is skipped and whichever perpendicular up comes out is
    // accepted.
    const Vector3 wantedUp = c.up - glm::dot(c.up, forward) * forward;
    if (glm::length(wantedUp) > 1e-3f) {
        EXPECT_TRUE(Near(up, glm::normalize(wantedUp), Tolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LookRotationTest,
                         ::testing::Values(LookCase{"Ahead", {0, 0, 1}, {0, 1, 0}},
                                           LookCase{"Right", {3, 0, 0}, {0, 1, 0}},
                                           LookCase{"Behind", {0, 0, -1}, {0, 1, 0}},
                                           LookCase{"DownTheTrack", {0, -1, 4}, {0, 1, 0}},
                                           LookCase{"Skewed", {1, 2, -3}, {0, 1, 0}},
                                           LookCase{"RolledUp", {0, 0, 1}, {1, 1, 0}},
                                           LookCase{"StraightUp", {0, 1, 0}, {0, 1, 0}},
                                           LookCase{"StraightDown", {0, -2, 0}, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looking down and ahead along {0, -1, 1} is a pitch of +45, as a positive turn about X lowers the
// forward axis.
TEST(RotationTest, LookRotationMatchesTheEulerAnglesOfTheSameHeading) {
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({1, 0, 0}), Rotation::Euler({0, 90, 0})));
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, -1, 1}), Rotation::Euler({45, 0, 0})));
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0)))
        << "no direction, no turn";
}

TEST(RotationTest, FromToRotationTurnsOneDirectionOntoAnother) {
    // In order: a right angle, the same direction at two lengths, two pairs of opposites, and a
    // general pair. Opposites have no single shortest axis, so the test asks for the right end
    // direction and 180 degrees, not for a certain axis.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 2}, {0, 0, 5}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 0, 0}, {-3, 0, 0}},
                                {{1, 2, 3}, {-2, 0.5f, 1}}};
    for (const auto& pair : pairs) {
        const Quaternion q = Rotation::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * glm::normalize(pair[0]), glm::normalize(pair[1]), Tolerance));
        // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN,
        // hence the clamp. The last pair has 2 / (sqrt(14) * sqrt(5.25)) = 0.233, about 76.5
        // degrees.
        const float expected =
            std::acos(glm::clamp(glm::dot(glm::normalize(pair[0]), glm::normalize(pair[1])), -1.0f,
                                 1.0f)) *
            180.0f / 3.14159265f;
        EXPECT_NEAR(Rotation::Angle(Quaternion(1, 0, 0, 0), q), expected, 0.05f)
            << "the shortest turn";
    }
}

TEST(RotationTest, AngleIsTheSmallestTurnBetweenTwoRotations) {
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler({0, 10, 0}), Rotation::Euler({0, 100, 0})), 90.0f,
                0.01f);
    // Across zero the turn is 20 degrees, not 340.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler({0, 350, 0}), Rotation::Euler({0, 10, 0})), 20.0f,
                0.01f);
    // The quaternions' dot product is -1 here, so its sign has to be ignored, or the angle would
    // come out as a full turn.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler({0, 0, 0}), -Rotation::Euler({0, 0, 0})), 0.0f,
                0.01f)
        << "q and -q are the same rotation";
}

}  // namespace
}  // namespace engine
