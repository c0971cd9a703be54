#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stack/collectable_movement.h"
#include "game/ui/popup_text.h"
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

namespace {

// The "$" popups of the stack: what each gain shows, read from the popups on the game canvas.
class StackPopupTest : public stack_testing::StackTest {
  protected:
    std::vector<std::string> Popups() const {
        std::vector<std::string> texts;
        for (const game::PopupText* popup :
             level_.hud->gameObject()->GetComponentsInChildren<game::PopupText>()) {
            texts.push_back(popup->m_text->text);
        }
        return texts;
    }

    testing_support::TestLevel level_;
};

TEST_F(StackPopupTest, TheHandsPickupsAndEachGainShowTheirAmount) {
    level_ = MakeLevel();
    const auto point = MakeObject("IncomePoint");
    level_.manager->incomeTextTransform = point->transform();
    MakeStack();
    Tick(31);  // the HUD's own first popup has gone
    ASSERT_TRUE(Popups().empty());
    const auto cakes = CollectCakes(1);
    EXPECT_EQ(Popups(), std::vector<std::string>{"$1"});
    // A cake that the stack itself sweeps up joins without a popup.
    game::BaseCollectable* loose = MakeCake(engine::Vector3(0.0f, 0.0f, 60.0f));
    cakes[0]->GetComponent<game::CollectableMovement>()->OnTriggerEnter(ColliderOf(*loose));
    EXPECT_EQ(loose->transform()->parent(), Stack());
    EXPECT_EQ(Popups(), std::vector<std::string>{"$1"});
    // Cream pays 2.
    cakes[0]->ShowCreamedLayer();
    EXPECT_EQ(Popups(), (std::vector<std::string>{"$1", "$2"}));
}

}  // namespace
