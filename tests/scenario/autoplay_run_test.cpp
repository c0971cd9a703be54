#include <gtest/gtest.h>

#include <string>

#include "support/level_play.h"
#include "support/level_scenes.h"
#include "support/temp_folder.h"

// The autopilot plays each level of the game from its start panel to the top of the score
// tower, and earns more than a player who taps start and never steers.
namespace {

class AutoplayLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AutoplayLevelTest, ReachesTheTowerWithAStackAndEarnsMoreThanNotSteering) {
    testing_support::TempFolder folder;
    const testing_support::LevelOutcome bot = testing_support::PlayLevel(folder, GetParam(), true);
    const testing_support::LevelOutcome plain =
        testing_support::PlayLevel(folder, GetParam(), false);
    ASSERT_TRUE(bot.error.empty()) << bot.error;
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    EXPECT_GT(bot.cakesAtBoard, 0);
    EXPECT_GT(bot.towerHeight, 0.0f);
    EXPECT_GT(bot.income, plain.income) << "no steering earns " << plain.income;
}

TEST_P(AutoplayLevelTest, PlaysTheSameGameEveryTime) {
    testing_support::TempFolder first;
    testing_support::TempFolder second;
    const testing_support::LevelOutcome a = testing_support::PlayLevel(first, GetParam(), true);
    const testing_support::LevelOutcome b = testing_support::PlayLevel(second, GetParam(), true);
    ASSERT_TRUE(a.error.empty()) << a.error;
    EXPECT_EQ(a.income, b.income);
    EXPECT_EQ(a.cakesAtBoard, b.cakesAtBoard);
    EXPECT_EQ(a.frames, b.frames);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelTest,
                         ::testing::ValuesIn(testing_support::PlayableLevelScenes()),
                         [](const auto& info) {
                             return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
