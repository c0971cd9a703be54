#include "game/runner/swerve_rotate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/runner/swerve_input.h"
#include "support/game_fixture.h"

namespace {

using game::SwerveInput;
using game::SwerveRotate;
using testing_support::GameTest;

struct RotateCase {
    const char* name;
    float startYaw;
    float pixels;
    bool reverseMove;
    float endYaw;
    float dt = 1.0f / 60;
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class SwerveRotateTest : public GameTest, public ::testing::WithParamInterface<RotateCase> {};

// No level at all: the rotation answers to no flag of the game manager.
TEST_P(SwerveRotateTest, TurnsByTheDragWithinTheRangeOfYaws) {
    const RotateCase c = GetParam();
    engine().SetScreenSize(1080, 1920);
    const auto prop = MakeObject("Prop");
    prop->transform()->SetEulerAngles({20.0f, c.startYaw, 0.0f});
    prop->AddComponent<SwerveInput>();
    auto* rotate = prop->AddComponent<SwerveRotate>();
    rotate->reverseMove = c.reverseMove;

    // Press, drag in one frame, hold still: the drag counts in exactly one of these frames,
    // whichever component updates first.
    Press(300.0f);
    Tick(1, c.dt);
    MoveTo(300.0f + c.pixels);
    Tick(1, c.dt);
    Tick(1, c.dt);
    const engine::Vector3 euler = prop->transform()->eulerAngles();
    EXPECT_NEAR(euler.y, c.endYaw, 1e-3f);
    EXPECT_NEAR(euler.x, 20.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwerveRotateTest,
    // 30 reference pixels at 10 degrees per pixel per second turn 5 degrees, a drag counting
    // as one frame of 1/60 s at any frame rate.
    ::testing::Values(RotateCase{"RightLowersTheYaw", 150, 30, true, 145},
                      RotateCase{"TheSameAtThirtyHertz", 150, 30, true, 145, 1.0f / 30},
                      RotateCase{"TheSameAtOneHundredTwentyHertz", 150, 30, true, 145, 1.0f / 120},
                      RotateCase{"LeftRaisesTheYaw", 150, -30, true, 155},
                      RotateCase{"RightRaisesTheYawUnreversed", 150, 30, false, 155},
                      RotateCase{"StopsAtTheSmallestYaw", 97, 30, true, 95},
                      RotateCase{"StopsAtTheLargestYaw", 218, -30, true, 220},
                      RotateCase{"NoDragBelowTheRange", 50, 0, true, 95},
                      RotateCase{"NoDragAboveTheRange", 250, 0, true, 220},
                      RotateCase{"NoDragAtZero", 0, 0, true, 95},
                      // -10 degrees reads as 350, above the range.
                      RotateCase{"NegativeYawReadsAsAboveTheRange", -10, 0, true, 220}),
    [](const ::testing::TestParamInfo<RotateCase>& info) { return std::string(info.param.name); });

using SwerveRotateRangeTest = GameTest;

TEST_F(SwerveRotateRangeTest, TheDesignersRangeClampsOnTheFirstFrame) {
    const auto prop = MakeObject("Prop");
    prop->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    prop->AddComponent<SwerveInput>();
    auto* rotate = prop->AddComponent<SwerveRotate>();
    rotate->minRange = 40.0f;
    rotate->maxRage = 60.0f;
    Tick();
    EXPECT_NEAR(prop->transform()->eulerAngles().y, 40.0f, 1e-3f);
}

}  // namespace
