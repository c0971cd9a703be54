/*
 * Ticks a prop with a Pendulum and compares its local rotation with Euler angles of axis x
 * amplitude x sin(game time x speed), where the default swing is 30 degrees at speed 1. The
 * parameterised cases check chosen points of one swing, and the plain tests check that the clock
 * is shared and that amplitude and speed scale the result.
 */
#include "game/level/pendulum.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/mathf.h"
#include "engine/math/rotation.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"

namespace {

using engine::Mathf;
using engine::Rotation;
using engine::Vector3;
using game::Pendulum;
using testing_support::GameTest;
using testing_support::SameRotation;

// Frames of pi/12 s, so that the quarter and three-quarter turns of the default swing land on a
// frame.
constexpr float Step = Mathf::PI / 12.0f;

struct SwingCase {
    const char* name;
    int frames;
    Vector3 axis;
    Vector3 expectedEuler;
};

class PendulumSwingTest : public GameTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(PendulumSwingTest, FollowsTheSineOfGameTime) {
    const SwingCase c = GetParam();
    const auto prop = MakeObject("Hammer");
    // The swing replaces this starting tilt instead of adding to it, so none of it may remain in
    // the expected angles.
    prop->transform()->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    prop->AddComponent<Pendulum>()->axis = c.axis;
    Tick(c.frames, Step);
    EXPECT_TRUE(
        SameRotation(prop->transform()->localRotation(), Rotation::Euler(c.expectedEuler), 0.05f));
}

// Six frames reach T = pi/2, where the sine is 1: axis (0.5, 0, 2) then gives 15 degrees about x
// and 60 about z, so the axis is a weight and is not normalised.
INSTANTIATE_TEST_SUITE_P(
    Defaults, PendulumSwingTest,
    ::testing::Values(SwingCase{"QuarterTurnAboutZ", 6, {0, 0, 1}, {0, 0, 30}},
                      SwingCase{"HalfTurnIsUpright", 12, {0, 0, 1}, {0, 0, 0}},
                      SwingCase{"ThreeQuartersAboutZ", 18, {0, 0, 1}, {0, 0, -30}},
                      SwingCase{"WeightedOnTwoAxes", 6, {0.5f, 0, 2}, {15, 0, 60}},
                      SwingCase{"NoAxisStaysUpright", 6, {0, 0, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

TEST_F(PendulumSwingTest, PendulumsMadeAtDifferentTimesSwingInStep) {
    const auto early = MakeObject("Early");
    early->AddComponent<Pendulum>()->axis = {0, 0, 1};
    Tick(17);
    const auto late = MakeObject("Late");
    late->AddComponent<Pendulum>()->axis = {0, 0, 1};
    Tick(5);
    EXPECT_TRUE(SameRotation(late->transform()->localRotation(),
                             early->transform()->localRotation(), 1e-3f));
    // Rules out a match between two props that both hang still.
    EXPECT_FALSE(SameRotation(early->transform()->localRotation(), Rotation::Euler({0, 0, 0})));
}

TEST_F(PendulumSwingTest, SpeedAndAmplitudeScaleTheSwing) {
    const auto prop = MakeObject("Hammer");
    auto* pendulum = prop->AddComponent<Pendulum>();
    pendulum->axis = {1, 0, 0};
    pendulum->MaxAngleDeflection = 45.0f;
    pendulum->SpeedOfPendulum = 2.0f;
    Tick(3, Step);  // T = pi/4, so T x 2 is a quarter turn
    EXPECT_TRUE(
        SameRotation(prop->transform()->localRotation(), Rotation::Euler({45, 0, 0}), 0.05f));
}

}  // namespace
