#include "engine/core/startup_profile.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/world.h"

namespace engine {
namespace {

// The clock is ticked by hand: each phase's length is known exactly.
class StartupProfileTest : public ::testing::Test {
  protected:
    double now_ = 100.0;
    StartupProfile profile_{[this] { return now_; }};
};

TEST_F(StartupProfileTest, AnInnerPhaseTakesItsTimeOutOfTheOuterOne) {
    profile_.Begin("content");
    now_ += 0.030;
    profile_.Begin("textures");
    now_ += 0.020;
    profile_.End();
    now_ += 0.010;
    profile_.End();
    EXPECT_NEAR(profile_.Seconds("content"), 0.040, 1e-9);
    EXPECT_NEAR(profile_.Seconds("textures"), 0.020, 1e-9);
}

TEST_F(StartupProfileTest, APhaseBegunAgainAddsUpInTheOrderFirstBegun) {
    profile_.Begin("shaders");
    now_ += 0.002;
    profile_.End();
    profile_.Begin("textures");
    now_ += 0.004;
    profile_.End();
    profile_.Begin("shaders");
    now_ += 0.003;
    profile_.End();
    EXPECT_NEAR(profile_.Seconds("shaders"), 0.005, 1e-9);
    EXPECT_EQ(profile_.Report(), "shaders 5.0 ms, textures 4.0 ms");
    EXPECT_EQ(profile_.Seconds("fonts"), 0.0);
}

// Nesting is kept per thread: the window phase keeps all of 10 + 30 + 20 + 40 = 100 ms, though 50
// of them passed in phases on the other thread. The join comes before the next change to now_, so
// the plain double has one user at a time.
TEST_F(StartupProfileTest, APhaseOnAnotherThreadTakesNothingOutOfThisThreadsPhase) {
    profile_.Begin("window and context");
    now_ += 0.010;
    // The content loads meanwhile, with a phase inside its own.
    std::thread([this] {
        profile_.Begin("content");
        now_ += 0.030;
        profile_.Begin("textures");
        now_ += 0.020;
        profile_.End();
        profile_.End();
    }).join();
    now_ += 0.040;
    profile_.End();
    EXPECT_NEAR(profile_.Seconds("window and context"), 0.100, 1e-9);
    EXPECT_NEAR(profile_.Seconds("content"), 0.030, 1e-9);
    EXPECT_NEAR(profile_.Seconds("textures"), 0.020, 1e-9);
}

// A scoped phase reports to the profile its world holds when it begins, so the profile sees
// nothing from before it was provided or after it was withdrawn, and a phase it saw begin ends
// in it; one handed the profile (the window opening before the world may be read) needs no
// world.
TEST_F(StartupProfileTest, ScopedPhasesReportToTheProfileTheirWorldHolds) {
    {
        ProfilePhase handed(&profile_, "window and context");
        now_ += 0.25;
    }
    World world;
    {
        ProfilePhase unseen("content");
        now_ += 1.0;
    }
    world.Provide<StartupProfile>(&profile_);
    {
        ProfilePhase seen("first scene");
        now_ += 0.5;
        world.Provide<StartupProfile>(nullptr);
        now_ += 0.5;
    }
    {
        ProfilePhase late("textures");
        now_ += 2.0;
    }
    EXPECT_EQ(profile_.Report(), "window and context 250.0 ms, first scene 1000.0 ms");
}

}  // namespace
}  // namespace engine
