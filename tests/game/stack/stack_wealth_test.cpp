#include <gtest/gtest.h>

#include "stack_fixture.h"

namespace {

class StackWealthTest : public stack_testing::StackTest {};

TEST_F(StackWealthTest, WealthRoutineSumsTheStackedCakesOnly) {
    testing_support::TestLevel level = MakeLevel();
    MakeStack();
    auto cakes = CollectCakes(3);
    cakes[0]->wealth = 4;
    cakes[2]->wealth = 7;
    MakeCake(engine::Vector3(0.0f, 0.0f, 200.0f))->wealth = 50;  // free, not counted
    engine::GameObject* plain = engine().CreateGameObject("NotACake");
    plain->transform()->SetParent(Stack(), false);
    Tick(13);
    EXPECT_EQ(level.manager->CurrentWealth(), 4 + 1 + 7);

    level.manager->selledPizzaValue = 5;
    plain->transform()->SetParent(nullptr, false);
    level.manager->StartScoreBoard();
    EXPECT_EQ(level.manager->TotalIncome, 12 + 5 + (1 + 3 + 5));
}

}  // namespace
