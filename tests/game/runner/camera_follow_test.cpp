/*
 * Places a runner, a hand parented to it and a camera, then ticks frames and checks each part of
 * the camera's motion separately. Depth keeps its starting distance to the runner, height stays
 * fixed, and the side position closes on the hand by a share of the gap per frame. Flags on the
 * level's manager redirect or stop these parts: the tests set them between ticks and compare the
 * camera before and after.
 */
#include "game/runner/camera_follow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/mathf.h"
#include "engine/math/rotation.h"
#include "game/stack/collector.h"
#include "support/game_fixture.h"
#include "support/hook_behaviour.h"
#include "support/math_assertions.h"

namespace {

using engine::Mathf;
using engine::Vector3;
using game::CameraFollow;
using game::Collector;
using testing_support::GameTest;
using testing_support::Near;
using testing_support::TestLevel;

constexpr float HandX = 7.0f;

// The runner at z 40 with the hand ahead of it, and the camera 8 up and 10 behind.
class CameraFollowTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        level_ = MakeLevel();
        runner_ = MakeObject("Runner", {0.0f, 0.0f, 40.0f});
        runner_->tag = "Player";
        hand_ = MakeObject("Hand", {HandX, 0.0f, 41.0f});
        // Keeps the hand's world position while parenting it, so it stays at HandX and from then
        // on moves with the runner.
        hand_->transform()->SetParent(runner_->transform(), true);
        hand_->AddComponent<Collector>();
        camera_ = MakeObject("Main Camera", {0.0f, 8.0f, 30.0f});
        camera_->transform()->SetEulerAngles({25.0f, 0.0f, 0.0f});
        follow_ = camera_->AddComponent<CameraFollow>();
    }

    Vector3 Camera() { return camera_->transform()->position(); }
    void MoveRunner(float dz) {
        runner_->transform()->SetPosition(runner_->transform()->position() + Vector3(0, 0, dz));
    }

    TestLevel level_;
    engine::Ref<engine::GameObject> runner_;
    engine::Ref<engine::GameObject> hand_;
    engine::Ref<engine::GameObject> camera_;
    engine::Ref<CameraFollow> follow_;
};

struct SideCase {
    const char* name;
    float dt;
    // Share of the gap closed per second; multiplied by dt it becomes the share for one frame.
    float moveXSpeed;
    float x;
};

class CameraFollowSideTest : public CameraFollowTest,
                             public ::testing::WithParamInterface<SideCase> {};

TEST_P(CameraFollowSideTest, ClosesTheGapToTheHandByTheFactor) {
    const SideCase c = GetParam();
    follow_->moveXSpeed = c.moveXSpeed;
    // At 60 Hz and speed 5 one frame closes 5/60 of the 7 units, about 0.58. A 0.3 s frame would
    // give a share of 1.5, which is capped at 1 so that the camera lands on the hand and does not
    // overshoot to 10.5.
    Tick(1, c.dt);
    EXPECT_NEAR(Camera().x, c.x, 1e-5f);
    EXPECT_TRUE(Near(Camera(), Vector3(Camera().x, 8.0f, 30.0f)));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CameraFollowSideTest,
    ::testing::Values(SideCase{"SixtyHertz", 1.0f / 60.0f, 5.0f, HandX * 5.0f / 60.0f},
                      SideCase{"ThirtyHertz", 1.0f / 30.0f, 5.0f, HandX * 5.0f / 30.0f},
                      SideCase{"FasterFollow", 1.0f / 60.0f, 12.0f, HandX * 12.0f / 60.0f},
                      SideCase{"FifthOfASecondLands", 0.2f, 5.0f, HandX},
                      SideCase{"LongFrameLands", 0.3f, 5.0f, HandX}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, KeepsItsDepthBehindTheRunnerAndItsHeight) {
    for (int frame = 0; frame < 30; ++frame) {
        MoveRunner(0.5f);
        Tick();
    }
    // The runner ends at 40 + 30 x 0.5 = 55, and the camera stays 10 behind it.
    EXPECT_FLOAT_EQ(Camera().z, 55.0f - 10.0f);
    EXPECT_FLOAT_EQ(Camera().y, 8.0f);
}

// The runner moves in its update; the camera must see that move in the same frame or it would
// judder a frame behind.
TEST_F(CameraFollowTest, FollowsAfterTheFramesUpdates) {
    // Made after the camera, so its update would come too late for a camera that followed in its
    // own update in creation order. The result would then be 30, not 43 - 10 = 33.
    const auto mover = MakeObject("Mover");
    mover->AddComponent<testing_support::Hook>()->onNextUpdate = [this] { MoveRunner(3.0f); };
    Tick();
    EXPECT_FLOAT_EQ(Camera().z, 33.0f);
}

TEST_F(CameraFollowTest, FollowsTheHandNotTheRunnerSideways) {
    runner_->transform()->SetPosition({-3.0f, 0.0f, 40.0f});
    // Set after the runner, because moving the runner drags its child along and would shift a
    // position set earlier.
    hand_->transform()->SetPosition({2.0f, 0.0f, 41.0f});
    Tick(300);
    EXPECT_NEAR(Camera().x, 2.0f, 1e-3f);
}

TEST_F(CameraFollowTest, AimsAtTheMiddleOnceTheScoreBoardStarts) {
    Tick(120);
    level_.manager->scoreBoardStarted = true;
    const float before = Camera().x;
    Tick();
    // The target switches from the hand to x 0, but the camera glides there at the same rate of 5
    // per second and does not jump.
    EXPECT_NEAR(Camera().x, Mathf::Lerp(before, 0.0f, 5.0f * Dt), 1e-5f);
    Tick(300);
    EXPECT_NEAR(Camera().x, 0.0f, 1e-3f);
}

TEST_F(CameraFollowTest, StopCameraKeepsTheDepthButStillFollowsSideways) {
    MoveRunner(5.0f);
    Tick();
    level_.manager->stopCamera = true;
    for (int frame = 0; frame < 20; ++frame) {
        MoveRunner(1.0f);
        Tick();
    }
    // Still 45 - 10 from before the flag, although the runner has gone 20 units further.
    EXPECT_FLOAT_EQ(Camera().z, 35.0f);
    // After 21 frames that each close a twelfth of the gap, x is about 5.9, so the side motion did
    // not stop with the depth.
    EXPECT_GT(Camera().x, 5.0f);
    level_.manager->scoreBoardStarted = true;
    Tick(300);
    EXPECT_NEAR(Camera().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Camera().z, 35.0f);
}

TEST_F(CameraFollowTest, AtTheTowerItPitchesTo15AndHoldsItsSide) {
    // Yaw and roll start away from zero, so the test can see both being dropped in the first frame
    // while the pitch only eases, from 5 to about 5.33.
    camera_->transform()->SetEulerAngles({5.0f, 10.0f, 3.0f});
    Tick(10);
    const float x = Camera().x;
    level_.manager->stopMainContainer = true;
    Tick();
    const Vector3 euler = camera_->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, Mathf::LerpAngle(5.0f, 15.0f, 2.0f * Dt), 1e-3f);
    // Compared as an angle difference, since a tiny negative yaw may read as nearly 360.
    EXPECT_NEAR(Mathf::DeltaAngle(euler.y, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(euler.z, 0.0f), 0.0f, 1e-3f);
    // Ten frames leave the camera well short of the hand, so an unchanged x means it has stopped
    // following.
    EXPECT_FLOAT_EQ(Camera().x, x);
    Tick(600);
    EXPECT_NEAR(camera_->transform()->eulerAngles().x, 15.0f, 1e-2f);
    EXPECT_FLOAT_EQ(Camera().x, x);
    EXPECT_FLOAT_EQ(Camera().y, 8.0f);
}

struct FreezeCase {
    const char* name;
    bool endLevel;
    bool showingHighScore;
};

class CameraFollowFreezeTest : public CameraFollowTest,
                               public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(CameraFollowFreezeTest, NeitherMovesNorTurnsTheCamera) {
    const FreezeCase c = GetParam();
    Tick(5);
    // Without a freeze flag this would ease the pitch from 25 towards 15, so the rotation check
    // has something to catch.
    level_.manager->stopMainContainer = true;
    level_.manager->endLevel = c.endLevel;
    level_.manager->showingHighScore = c.showingHighScore;
    const Vector3 position = Camera();
    const engine::Quaternion rotation = camera_->transform()->rotation();
    // Gives the depth follow a reason to move as well.
    MoveRunner(10.0f);
    Tick(30);
    EXPECT_EQ(Camera(), position);
    EXPECT_EQ(camera_->transform()->rotation(), rotation);
}

INSTANTIATE_TEST_SUITE_P(Flags, CameraFollowFreezeTest,
                         ::testing::Values(FreezeCase{"EndLevel", true, false},
                                           FreezeCase{"ShowingHighScore", false, true}),
                         [](const ::testing::TestParamInfo<FreezeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
