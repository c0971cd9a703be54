/*
 * Feeds chosen frame lengths to the engine and checks the clock that game code sees. A behaviour
 * on one object copies the time values in each Update, so a test ticks first and then reads the
 * samples by frame. Totals over many frames and the smoothed frame time are read from the engine
 * itself.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct Sample {
    float deltaTime;
    float time;
    long long frame;
};

// Reads the clock the way game code does, from inside its update.
class Clock : public Behaviour {
  public:
    std::vector<Sample> samples;
    void Update() override {
        samples.push_back({Time::deltaTime(), Time::time(), Time::frameCount()});
    }
};

class TimeTest : public testing_support::EngineTest {
  protected:
    // Made after the base fixture, whose engine it needs, so the first tick already yields a
    // sample.
    Clock* clock = engine().CreateGameObject("Clock")->AddComponent<Clock>();
};

// The running frame is already counted inside Update: the first sample reads 0.01, not 0, the
// third 0.01 + 0.02 + 0.05 = 0.08, and the fourth has frame number 4.
TEST_F(TimeTest, GameTimeIsTheSumOfFrameTimesUpToThisFrame) {
    for (float dt : {0.01f, 0.02f, 0.05f, 1.0f / 60.0f}) {
        engine().Tick(dt);
    }
    ASSERT_EQ(clock->samples.size(), 4u);
    EXPECT_FLOAT_EQ(clock->samples[0].time, 0.01f);
    EXPECT_FLOAT_EQ(clock->samples[1].time, 0.03f);
    EXPECT_FLOAT_EQ(clock->samples[2].time, 0.08f);
    EXPECT_FLOAT_EQ(clock->samples[3].time, 0.08f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock->samples[2].deltaTime, 0.05f);
    EXPECT_EQ(clock->samples[3].frame, 4);
}

// Near 3600 a float moves in steps of about 0.00024, so a sum kept in one would drift far beyond
// the tolerance here.
TEST_F(TimeTest, AnHourOfFramesStillAddsUp) {
    Tick(60 * 60 * 60);
    EXPECT_NEAR(engine().time.time, 3600.0, 1e-3);
    EXPECT_EQ(engine().time.frameCount, 216000);
}

struct CapCase {
    const char* name;
    float dt;
    float expected;
};

void PrintTo(const CapCase& c, std::ostream* out) {
    *out << c.name << " (" << c.dt << " s)";
}

class FrameTimeCapTest : public TimeTest, public ::testing::WithParamInterface<CapCase> {};

// A long stall (the app sent to the background, a debugger break) must not fling everything that
// moves by deltaTime across the level in one step.
TEST_P(FrameTimeCapTest, FrameTimeIsHeldWithinZeroToAThirdOfASecond) {
    const CapCase c = GetParam();
    // One normal frame goes first, so the total shows that the held value, not the raw one, is
    // added: after a step of 30 s it reads Dt + 1/3, and after -0.5 s it stays at Dt.
    Tick(1);
    engine().Tick(c.dt);
    ASSERT_EQ(clock->samples.size(), 2u);
    EXPECT_FLOAT_EQ(clock->samples[1].deltaTime, c.expected);
    EXPECT_FLOAT_EQ(clock->samples[1].time, Dt + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameTimeCapTest,
                         ::testing::Values(CapCase{"Normal", 0.1f, 0.1f},
                                           CapCase{"AtTheCap", 1.0f / 3.0f, 1.0f / 3.0f},
                                           CapCase{"JustOver", 0.34f, 1.0f / 3.0f},
                                           CapCase{"LongStall", 30.0f, 1.0f / 3.0f},
                                           CapCase{"Backwards", -0.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, SmoothedFrameTimeFollowsSlowly) {
    Tick(10);
    EXPECT_FLOAT_EQ(engine().time.smoothDeltaTime, Dt);
    // 0.3 lies under the cap of a third, so the smoothing sees the whole spike.
    engine().Tick(0.3f);
    const float afterSpike = engine().time.smoothDeltaTime;
    EXPECT_GT(afterSpike, Dt);
    EXPECT_LT(afterSpike, 0.15f) << "one slow frame moves it only part of the way";
    Tick(60);
    EXPECT_NEAR(engine().time.smoothDeltaTime, Dt, 1e-4f);
}

}  // namespace
}  // namespace engine
