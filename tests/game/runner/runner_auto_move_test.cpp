/*
 * Pins down how far the runner moves in a given game time, which of the game manager's flags
 * choose or stop its pace, and how a lowered speed climbs back. A fixture builds a level and one
 * runner and ticks once; the tests then set flags or speed, tick on and compare positions. The
 * recovery suite builds its own runner, because a speed has to be written before the first tick to
 * count as the designed one.
 */
#include "game/runner/runner_auto_move.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_fixture.h"

namespace {

using game::RunnerAutoMove;
using testing_support::GameTest;
using testing_support::TestLevel;

class RunnerAutoMoveTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        level_ = MakeLevel();
        runnerObject_ = MakeObject("MainContainer", {1.0f, 0.5f, 10.0f});
        runner_ = runnerObject_->AddComponent<RunnerAutoMove>();
        // By the end of this tick the component has taken 20 as its designed speed, so a test that
        // sets speed to 0 afterwards still sees it climb back to 20.
        Tick();
    }

    game::GameManager& Manager() { return *level_.manager; }
    engine::Vector3 Position() { return runnerObject_->transform()->position(); }

    TestLevel level_;
    engine::Ref<engine::GameObject> runnerObject_;
    engine::Ref<RunnerAutoMove> runner_;
};

struct FlagCase {
    const char* name;
    bool startGame;
    bool stopMainContainer;
    bool scoreBoardStarted;
    // Compared with the distance covered in 60 ticks, which make one second, so 20 here means 20
    // units travelled.
    float unitsPerSecond;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerFlagsTest : public RunnerAutoMoveTest,
                        public ::testing::WithParamInterface<FlagCase> {};

TEST_P(RunnerFlagsTest, MovesAlongZAtTheSpeedThatTheFlagsChoose) {
    const FlagCase c = GetParam();
    Manager().startGame = c.startGame;
    Manager().stopMainContainer = c.stopMainContainer;
    Manager().scoreBoardStarted = c.scoreBoardStarted;
    const engine::Vector3 before = Position();
    Tick(60);
    const engine::Vector3 after = Position();
    EXPECT_NEAR(after.z - before.z, c.unitsPerSecond, 1e-3f);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    // Even at the score board's 10 units per second the field still reads 20: the flags choose the
    // pace without writing to speed.
    EXPECT_EQ(runner_->speed, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RunnerFlagsTest,
    ::testing::Values(FlagCase{"BeforeTheStartPanelIsTapped", false, false, false, 0.0f},
                      FlagCase{"Running", true, false, false, 20.0f},
                      FlagCase{"StoppedForGood", true, true, false, 0.0f},
                      FlagCase{"ScoreBoard", true, false, true, 10.0f},
                      FlagCase{"StoppedAtTheTower", true, true, true, 0.0f},
                      FlagCase{"KnockedBackDuringTheScoreBoard", false, false, true, 0.0f}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(RunnerAutoMoveTest, DistanceFollowsGameTimeWhateverTheFrameRate) {
    Manager().startGame = true;
    for (const float dt : {1.0f / 120.0f, 1.0f / 30.0f, 0.25f}) {
        SCOPED_TRACE(dt);
        const float before = Position().z;
        Tick(1, dt);
        EXPECT_NEAR(Position().z - before, 20.0f * dt, 1e-5f);
    }
}

TEST_F(RunnerAutoMoveTest, RunsAlongItsOwnForwardAxis) {
    runnerObject_->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    Manager().startGame = true;
    const engine::Vector3 before = Position();
    Tick(30);
    // A yaw of 90 degrees turns forward onto +x; 30 frames are half a second, so 20 units per
    // second give 10.
    EXPECT_NEAR(Position().x - before.x, 10.0f, 1e-3f);
    EXPECT_NEAR(Position().z, before.z, 1e-3f);
}

class RunnerRecoveryTest : public GameTest, public ::testing::WithParamInterface<float> {};

TEST_P(RunnerRecoveryTest, SpeedClimbsBackWithinASecondAndMayStayJustAbove) {
    const float designed = GetParam();
    const TestLevel level = MakeLevel();
    const auto runnerObject = MakeObject("MainContainer");
    auto* runner = runnerObject->AddComponent<RunnerAutoMove>();
    runner->speed = designed;
    Tick();

    // The spike trap: standing, speed 0. Nothing recovers while the runner stands.
    runner->speed = 0.0f;
    Tick(30);
    EXPECT_EQ(runner->speed, 0.0f);

    level.manager->startGame = true;
    const float z = runnerObject->transform()->position().z;
    Tick();
    // The speed rises before the step, so the first frame already moves.
    const float firstStep = Dt * designed;
    EXPECT_FLOAT_EQ(runner->speed, firstStep);
    EXPECT_FLOAT_EQ(runnerObject->transform()->position().z - z, firstStep * Dt);

    int frames = 1;
    // Each frame adds designed / 60, a third of a unit for 20, so about 60 frames are needed.
    // Rounding in the sum can shift that by one, and the limit of 200 ends the loop if the speed
    // never arrives.
    while (runner->speed < designed && frames < 200) {
        Tick();
        ++frames;
    }
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    const float recovered = runner->speed;
    EXPECT_GE(recovered, designed);
    EXPECT_LE(recovered, designed + firstStep);
    Tick(120);
    EXPECT_EQ(runner->speed, recovered);
}

INSTANTIATE_TEST_SUITE_P(DesignedSpeeds, RunnerRecoveryTest, ::testing::Values(20.0f, 12.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names take letters, digits and underscores, so the cast drops
                             // the decimal point; two speeds with the same whole part would clash.
                             return "Speed" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(RunnerAutoMoveTest, RecoveryGoesOnDuringTheScoreBoard) {
    Manager().startGame = true;
    Manager().scoreBoardStarted = true;
    runner_->speed = 0.0f;
    const float z = Position().z;
    Tick(90);
    EXPECT_GE(runner_->speed, 20.0f);
    // The score board pace does not depend on speed: 90 frames at 10 units per second give 15
    // units even though speed started at 0.
    EXPECT_NEAR(Position().z - z, 10.0f * 90 * Dt, 1e-3f);
}

}  // namespace
