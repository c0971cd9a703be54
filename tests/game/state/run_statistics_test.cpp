#include "game/state/run_statistics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/stack/stack_fixture.h"

// The level's figures as a stack of real cakes makes them: sold, taken and scattered cakes,
// counted once each, and forgotten when the next level opens.
namespace {

using nlohmann::json;

class RunStatisticsTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        engine().Provide<game::RunStatistics>(&statistics_);
        MakeStack();
    }
    void TearDown() override { engine().Provide<game::RunStatistics>(nullptr); }

    game::RunStatistics statistics_;
};

TEST_F(RunStatisticsTest, CountsWhatTheStackLosesAndForgetsItWhenTheNextLevelOpens) {
    statistics_.LevelOpened(4, 3, 12);
    statistics_.RunStarted(1.5);
    auto cakes = CollectCakes(5);
    cakes[4]->wealth = 7;
    cakes[4]->Sell(game::Direction::Right);
    // Taken from the stack: the cakes ahead of it scatter.
    cakes[1]->ObstacleHit("Hammer");
    ASSERT_EQ(cakes[2]->gameObject()->layer, Free());
    collector_->OnTriggerEnter(ColliderOf(*cakes[2]));
    // Scattered a second time: still one cake out on the track.
    cakes[0]->ObstacleHit("Obstacle");
    collector_->OnTriggerEnter(ColliderOf(*cakes[2]));
    // Not the player's: a cake that was never stacked.
    MakeCake(engine::Vector3(3.0f, 0.0f, 90.0f))->FallDown("Hole");
    statistics_.ReachedScoreBoard(9.0, 1, 5, 40);

    json report = statistics_.Report("Scenes/Level4", 250);
    EXPECT_EQ(report["scene"], "Scenes/Level4");
    EXPECT_EQ(report["level"], 3);
    EXPECT_EQ(report["freeCakesAtStart"], 12);
    EXPECT_EQ(report["cakesLost"], (json{{"sold", 1}, {"Hammer", 1}, {"Obstacle", 1}}));
    EXPECT_EQ(report["soldWealth"], 7);
    EXPECT_EQ(report["scattered"], 2);
    EXPECT_EQ(report["scatteredNotPickedUp"], 1) << "the second is back in the stack";
    EXPECT_DOUBLE_EQ(report["secondsToScoreBoard"].get<double>(), 7.5);
    EXPECT_EQ(report["cakesAtScoreBoard"], 1);
    EXPECT_EQ(report["wealthAtScoreBoard"], 5);
    EXPECT_EQ(report["income"], 40);
    EXPECT_EQ(report["coins"], 250);

    statistics_.LevelOpened(5, 4, 9);
    report = statistics_.Report("Scenes/Level5", 250);
    EXPECT_EQ(report["level"], 4);
    EXPECT_EQ(report["cakesLost"], (json{{"sold", 0}}));
    EXPECT_EQ(report["scattered"], 0);
    // The score board's figures wait for the board.
    for (const char* field : {"secondsToScoreBoard", "cakesAtScoreBoard", "wealthAtScoreBoard",
                              "scatteredNotPickedUp"}) {
        EXPECT_TRUE(report[field].is_null()) << field;
    }
    EXPECT_EQ(report["income"], 0);
}

}  // namespace
