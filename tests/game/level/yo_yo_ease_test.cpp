/*
 * Runs a lift through its wait, out, wait and back cycle and reads its local height at chosen
 * frames. The axis gives both direction and distance, here 2 units up, while the ease shapes the
 * two moves. The last test follows the tween count to check that destroying the object also ends
 * its tween.
 */
#include "game/level/yo_yo_ease.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace {

using engine::Ease;
using game::YoYoEase;
using testing_support::GameTest;

// A cycle of 0.25 s wait, 0.5 s out, 0.5 s wait, 0.5 s back: 15 + 30 + 30 + 30 frames at 1/60 s.
struct FrameCase {
    const char* name;
    int frames;
    float y;
};

class YoYoEaseTest : public GameTest, public ::testing::WithParamInterface<FrameCase> {
  protected:
    // With `named` false the component's easeType stays untouched and `ease` is ignored.
    engine::Ref<engine::GameObject> MakeLift(Ease ease, bool named = true) {
        const auto lift = MakeObject("Lift");
        auto* yoyo = lift->AddComponent<YoYoEase>();
        if (named) {
            yoyo->easeType = ease;
        }
        yoyo->axis = {0.0f, 2.0f, 0.0f};
        yoyo->duration = 0.5f;
        yoyo->startDelay = 0.25f;
        yoyo->endDelay = 0.5f;
        return lift;
    }
};

TEST_P(YoYoEaseTest, MovesOutAndBackOnTheCycle) {
    const FrameCase c = GetParam();
    const auto lift = MakeLift(Ease::Linear);
    Tick(c.frames);
    const engine::Vector3 p = lift->transform()->localPosition();
    EXPECT_NEAR(p.y, c.y, 1e-3f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
}

// Out starts after frame 15, so frame 16 is 1/30 of 2 units. Back runs from frame 75 to 105, and
// the last case, frame 1095, shows that no drift builds up over ten cycles.
INSTANTIATE_TEST_SUITE_P(
    Linear, YoYoEaseTest,
    ::testing::Values(FrameCase{"WaitsTheStartDelay", 15, 0.0f},
                      FrameCase{"FirstFrameOut", 16, 2.0f / 30.0f},
                      FrameCase{"HalfwayOut", 30, 1.0f}, FrameCase{"ArrivesOut", 45, 2.0f},
                      FrameCase{"WaitsTheEndDelay", 75, 2.0f}, FrameCase{"HalfwayBack", 90, 1.0f},
                      FrameCase{"ArrivesBack", 105, 0.0f},
                      FrameCase{"WaitsAgainNextCycle", 120, 0.0f},
                      FrameCase{"HalfwayOutNextCycle", 135, 1.0f},
                      FrameCase{"ArrivesOutTenCyclesOn", 45 + 10 * 105, 2.0f}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(YoYoEaseTest, WithoutANamedEaseUsesTheLibraryDefault) {
    const auto lift = MakeLift(Ease::Linear, false);
    Tick(30);
    // OutQuad halfway: 1 - 0.5^2 of the way.
    EXPECT_NEAR(lift->transform()->localPosition().y, 1.5f, 1e-3f);
}

TEST_F(YoYoEaseTest, TheNamedEaseShapesBothMoves) {
    const auto lift = MakeLift(Ease::InQuad);
    Tick(30);
    EXPECT_NEAR(lift->transform()->localPosition().y, 0.5f, 1e-3f);
    // Frame 90 is halfway back. The ease starts afresh for the return, so a quarter of the way is
    // done: 2 - 0.5 = 1.5. Playing the outward move in reverse would give 0.5.
    Tick(60);
    EXPECT_NEAR(lift->transform()->localPosition().y, 1.5f, 1e-3f);
}

TEST_F(YoYoEaseTest, StopsWithItsObject) {
    const auto lift = MakeLift(Ease::Linear);
    // Five frames into the outward move, so a tween is surely running.
    Tick(20);
    EXPECT_GT(engine().tweens.ActiveCount(), 0u);
    engine().Destroy(lift.Get());
    Tick();
    EXPECT_EQ(engine().tweens.ActiveCount(), 0u);
}

}  // namespace
