#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/trigger_dispatch.h"
#include "game/score/cake_stand.h"
#include "game/score/score_box.h"
#include "game/score/score_tower_indicator.h"
#include "game/score/start_score_board.h"
#include "game/stack/collectable_movement.h"
#include "game/stack/stack_fixture.h"
#include "game/state/settings_keys.h"
#include "support/math_assertions.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EndStretchTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        level_ = MakeLevel();
        MakeStack();
    }

    static int Sell() { return Layer(game::ConstantParams::SellLayer); }

    testing_support::TestLevel level_;
};

TEST_F(EndStretchTest, TheScoreBoardStartsOnceForManyCakesAndFixesTheIncome) {
    const auto cakes = CollectCakes(3);
    Tick(20);  // the wealth routine has summed the stack
    GameObject* start = engine().CreateGameObject("StartScoreBoard");
    auto* board = start->AddComponent<game::StartScoreBoard>();
    board->OnTriggerEnter(ColliderOf(*cakes[2]));
    ASSERT_TRUE(level_.manager->scoreBoardStarted);
    EXPECT_EQ(level_.manager->TotalIncome, 3 + 1 + 3 + 5);
    level_.manager->SellPizza(100);
    board->OnTriggerEnter(ColliderOf(*cakes[1]));
    EXPECT_EQ(level_.manager->TotalIncome, 12) << "later entries change nothing";
}

struct BoxCase {
    // Decides the side: the odd index 3 throws towards -x, the even ones 4 and 0 towards +x.
    int siblingIndex;
    float slideDirection;
};

class ScoreBoxTest : public EndStretchTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ScoreBoxTest, TakesOneCakeThrowsItAsideAndPaysItsWealthAndTheBonus) {
    const auto cakes = CollectCakes(2);
    level_.manager->TotalIncome = 100;  // the board's income, more than the box pays
    GameObject* row = engine().CreateGameObject("ScoreBoxes");
    game::ScoreBox* box = nullptr;
    for (int i = 0; i <= GetParam().siblingIndex; ++i) {
        GameObject* object = engine().CreateGameObject("Box" + std::to_string(i));
        object->transform()->SetParent(row->transform(), false);
        object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        box = object->AddComponent<game::ScoreBox>();
        box->wealth = 7;
    }
    Tick();
    const float x0 = cakes[1]->transform()->position().x;
    // Both cakes meet the box in one step.
    engine::Component* volume = box->GetComponent<engine::BoxCollider>();
    engine::RaiseTriggerEntries(
        {{volume, &ColliderOf(*cakes[1]), false}, {volume, &ColliderOf(*cakes[0]), false}});
    EXPECT_FALSE(box->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(cakes[1]->transform()->parent(), nullptr);
    EXPECT_EQ(cakes[1]->gameObject()->layer, Sell());
    EXPECT_EQ(cakes[0]->transform()->parent(), Stack()) << "the next cake passes the box";
    EXPECT_EQ(level_.manager->CoinAmount(), cakes[1]->wealth + 7);
    EXPECT_EQ(engine().Settings().GetInt(game::SettingsKeys::Coins, 0), cakes[1]->wealth + 7);
    Tick(5);
    const float moved = cakes[1]->transform()->position().x - x0;
    EXPECT_GT(moved * GetParam().slideDirection, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ScoreBoxTest,
                         ::testing::Values(BoxCase{3, -1.0f}, BoxCase{4, 1.0f}, BoxCase{0, 1.0f}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return "Box" + std::to_string(info.param.siblingIndex) +
                                    (info.param.slideDirection < 0.0f ? "SlidesLeft"
                                                                      : "SlidesRight");
                         });

TEST_F(EndStretchTest, ASlidingCakeStopsOnTheStandAndClosesTheLid) {
    const auto cakes = CollectCakes(1);
    GameObject* lid = engine().CreateGameObject("Lid");
    lid->tag = game::ConstantParams::CakeStandTag;
    lid->transform()->SetLocalPosition(Vector3(10.0f, 5.0f, 0.0f));
    lid->transform()->SetLocalEulerAngles(Vector3(-55.0f, 0.0f, 0.0f));
    lid->AddComponent<game::CakeStand>();
    auto* lidCollider = lid->AddComponent<engine::BoxCollider>();
    lidCollider->SetIsTrigger(true);
    // Off the stack, as after a sale, with its world position kept.
    cakes[0]->transform()->SetParent(nullptr, true);
    auto* movement = cakes[0]->GetComponent<game::CollectableMovement>();
    movement->GoLeftRight(game::Direction::Right);
    movement->OnTriggerEnter(*lidCollider);
    EXPECT_TRUE(movement->IsStopped());
    Tick(12);
    // 12 frames, or 0.2 s, are enough to bring the lid down from y 5 to 0, with x kept at 10.
    EXPECT_TRUE(
        testing_support::Near(lid->transform()->localPosition(), Vector3(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(testing_support::SameRotation(lid->transform()->localRotation(),
                                              engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
}

TEST_F(EndStretchTest, TheIndicatorPaysACakeOutOfTheIncomeAndClimbsWithTheHand) {
    const auto cakes = CollectCakes(1);
    GameObject* object = engine().CreateGameObject("Indicator");
    object->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    auto* indicator = object->AddComponent<game::ScoreTowerIndicator>();
    level_.manager->TotalIncome = 12;
    ASSERT_GT(cakes[0]->wealth + 20, 12);
    indicator->OnTriggerEnter(ColliderOf(*cakes[0]));
    EXPECT_EQ(level_.manager->CoinAmount(), 12)
        << "the cake's wealth and the last score value, as far as the income goes";
    EXPECT_TRUE(cakes[0]) << "destroyed at the end of the frame";
    Tick();
    EXPECT_FALSE(cakes[0]);

    testing_support::LogCapture log;
    auto* runnerCollider = Stack()->gameObject()->AddComponent<engine::BoxCollider>();
    runnerCollider->SetEnabled(false);
    indicator->OnTriggerEnter(*runnerCollider);
    EXPECT_TRUE(log.Contains("MOVE TO: 120"));
    EXPECT_EQ(Stack()->parent(), indicator->transform());
    EXPECT_TRUE(level_.manager->stopMainContainer);
    Tick(60);
    EXPECT_EQ(indicator->transform()->localPosition().y, 0.0f) << "a second's pause first";
    Tick(120);
    EXPECT_EQ(indicator->transform()->localPosition().y, 12.0f);
    Tick(90);
    EXPECT_EQ(level_.manager->CoinAmount(), 12) << "nothing of the income was left to pay";
}

}  // namespace
