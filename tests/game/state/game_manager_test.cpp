/*
 * Checks the game manager's coins, income, wealth updates, store button and level end. Saved
 * settings are written before MakeLevel, since the manager takes its coins and level from them
 * while the level is built. Coins change in two stages: AddToCoin stores the new total
 * immediately, and the coin text then counts up to it over later frames. Tests therefore read the
 * settings straight after the call and sample the text frame by frame. Income and coin sums stop
 * at INT_MAX.
 */
#include "game/state/game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "game/state/end_level.h"
#include "support/game_fixture.h"

namespace {

using game::GameManager;
using testing_support::GameTest;
using testing_support::TestLevel;

// CoinTextChanges runs the frames itself and compares the text after each one, so frame 1 is the
// first Tick after the call. The text already on show is the baseline and is not reported. Two
// changes within one frame would appear as one entry with the later text.
class GameManagerTest : public GameTest {
  protected:
    // (frames after the call, text) at every change of the coin text.
    std::vector<std::pair<int, std::string>> CoinTextChanges(const TestLevel& level, int frames) {
        std::vector<std::pair<int, std::string>> changes;
        std::string last = level.moneyText->text;
        for (int frame = 1; frame <= frames; ++frame) {
            Tick();
            if (level.moneyText->text != last) {
                last = level.moneyText->text;
                changes.emplace_back(frame, last);
            }
        }
        return changes;
    }
};

TEST_F(GameManagerTest, FirstLaunchReadsDefaultsAndWritesThemBack) {
    const TestLevel level = MakeLevel();
    EXPECT_EQ(GameManager::instance.Get(), level.manager.Get());
    EXPECT_EQ(level.manager->CoinAmount(), 0);
    EXPECT_EQ(level.manager->CurrentLevel(), 1);
    ASSERT_TRUE(engine().Settings().HasKey("CA"));
    // The fallback of -1 cannot be mistaken for the stored 0, so the value must really have been
    // written.
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), 0);
    ASSERT_TRUE(engine().Settings().HasKey("CurrentLevelNumber"));
    EXPECT_EQ(engine().Settings().GetInt("CurrentLevelNumber", -1), 1);
    EXPECT_EQ(level.moneyText->text, "$0");
}

TEST_F(GameManagerTest, RestoresStoredCoinsAndLevelAndShowsTheCoinsAbbreviated) {
    // Must come before MakeLevel, because the manager reads these keys as it starts.
    engine().Settings().SetInt("CA", 1234);
    engine().Settings().SetInt("CurrentLevelNumber", 7);
    const TestLevel level = MakeLevel();
    EXPECT_EQ(level.manager->CoinAmount(), 1234);
    EXPECT_EQ(level.manager->CurrentLevel(), 7);
    EXPECT_EQ(level.moneyText->text, "$1.23K");
}

TEST_F(GameManagerTest, ScoreBonusAddsTheFirstEightScoreValues) {
    const TestLevel level = MakeLevel();
    // The steps between the sums are the score values 1, 3, 5, 7, 10, 12, 15 and 20. Three cakes
    // earn 1 + 3 + 5 = 9. A negative count earns 0, and from the eighth cake on the bonus stays at
    // 73.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},  {1, 1},  {2, 4},  {3, 9},  {4, 16},
                                         {5, 26}, {6, 38}, {7, 53}, {8, 73}, {9, 73}, {10, 73}};
    for (const auto& [cakes, bonus] : cases) {
        EXPECT_EQ(level.manager->ScoreBonus(cakes), bonus) << cakes << " cakes";
    }
}

TEST_F(GameManagerTest, StartScoreBoardFixesTheIncomeFromWealthSalesAndBonus) {
    const TestLevel level = MakeLevel();
    // The first frame recomputes wealth from the stack, which would replace the 12 set below. No
    // further frame runs before StartScoreBoard, so the 12 stands and the income is 12 + 5 = 17.
    Tick();
    level.manager->SetCurrentWealth(12);
    level.manager->SellPizza(2);
    level.manager->SellPizza(3);
    level.manager->StartScoreBoard();
    EXPECT_TRUE(level.manager->scoreBoardStarted);
    EXPECT_EQ(level.manager->selledPizzaValue, 5);
    // No stack container yet, so no stacked cake earns a bonus.
    EXPECT_EQ(level.manager->TotalIncome, 17);
}

TEST_F(GameManagerTest, IncomeAndSalesStickAtTheTopOfTheIntRange) {
    const TestLevel level = MakeLevel();
    Tick();
    level.manager->SellPizza(INT_MAX - 1);
    // INT_MAX - 1 + 5 would overflow, so the sales total stops at INT_MAX. Adding the wealth of 10
    // below puts the income sum through the same limit.
    level.manager->SellPizza(5);
    EXPECT_EQ(level.manager->selledPizzaValue, INT_MAX);
    level.manager->SetCurrentWealth(10);
    level.manager->StartScoreBoard();
    EXPECT_EQ(level.manager->TotalIncome, INT_MAX);
}

TEST_F(GameManagerTest, AddToCoinStoresAtOnceAndCountsTheTextUpFrameByFrame) {
    engine().Settings().SetInt("CA", 95);
    const TestLevel level = MakeLevel();
    Tick();
    ASSERT_EQ(level.moneyText->text, "$95");

    level.manager->AddToCoin(10, 0.1f);
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), 105);
    EXPECT_EQ(level.manager->CoinAmount(), 105);
    // The text lags behind the stored total until the delay has passed.
    EXPECT_EQ(level.moneyText->text, "$95");

    // 0.1 s is frame 6 at 1/60 s; each 0.05 s after it is three frames.
    std::vector<std::pair<int, std::string>> expected;
    for (int i = 0; i < 10; ++i) {
        // The first step shows $96 at frame 6 and the tenth shows $105 at frame 6 + 3 * 9 = 33.
        expected.emplace_back(6 + 3 * i, "$" + std::to_string(96 + i));
    }
    // The 60 frames run well past the last step at 33, so an extra change after the end would also
    // fail.
    EXPECT_EQ(CoinTextChanges(level, 60), expected);
    EXPECT_EQ(level.moneyText->text, "$105");
}

// Describes two AddToCoin calls and the number of frames run between them, which sets how far the
// first count has got when the second begins.
struct OverlapCase {
    const char* name;
    float firstDelay;
    int framesBetween;
    float secondDelay;
};

class OverlappingCountUpTest : public GameManagerTest,
                               public ::testing::WithParamInterface<OverlapCase> {};

// However the two count-ups interleave, the one started last with a delay no shorter writes last,
// and it counts to the stored total.
TEST_P(OverlappingCountUpTest, TheCoinTextEndsOnTheStoredTotal) {
    const OverlapCase c = GetParam();
    engine().Settings().SetInt("CA", 95);
    const TestLevel level = MakeLevel();
    Tick();
    level.manager->AddToCoin(10, c.firstDelay);
    // Zero frames puts both calls in the same frame. With ten frames and a delay of 0.1 s, the
    // first count has already shown $96 at frame 6 and $97 at frame 9.
    Tick(c.framesBetween);
    level.manager->AddToCoin(1234, c.secondDelay);
    // 95 + 10 + 1234 = 1339. The stored total is complete at once, however far the text has
    // counted, and it is shown rounded as $1.34K.
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), 1339);
    // Sampling begins after the second call, so the last entry is the text on which both counts
    // come to rest.
    const auto changes = CoinTextChanges(level, 60);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().second, "$1.34K");
    EXPECT_EQ(level.moneyText->text, "$1.34K");
}

INSTANTIATE_TEST_SUITE_P(Overlaps, OverlappingCountUpTest,
                         ::testing::Values(OverlapCase{"SameFrame", 0.1f, 0, 0.1f},
                                           OverlapCase{"SameFrameWithoutDelay", 0.0f, 0, 0.0f},
                                           OverlapCase{"ATenthOfTheWay", 0.1f, 3, 0.1f},
                                           OverlapCase{"AThirdOfTheWay", 0.1f, 10, 0.1f},
                                           OverlapCase{"OnTheFirstsLastStep", 0.1f, 35, 0.1f},
                                           OverlapCase{"LongerSecondDelay", 0.0f, 2, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AddingNothingLeavesTheCoinsAsTheyWere) {
    engine().Settings().SetInt("CA", 95);
    const TestLevel level = MakeLevel();
    Tick();
    level.manager->AddToCoin(0, 0.0f);
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), 95);
    EXPECT_EQ(level.manager->CoinAmount(), 95);
    // Looks for changes during the frames as well as at the end, so a text that flickered and came
    // back to $95 would fail.
    EXPECT_TRUE(CoinTextChanges(level, 40).empty());
    EXPECT_EQ(level.moneyText->text, "$95");
}

TEST_F(GameManagerTest, AddToCoinSaturatesInsteadOfWrapping) {
    engine().Settings().SetInt("CA", INT_MAX - 5);
    const TestLevel level = MakeLevel();
    Tick();
    // The true sum would be INT_MAX + 5, so both the stored and the held amount must stop at
    // INT_MAX.
    level.manager->AddToCoin(10, 0.0f);
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), INT_MAX);
    EXPECT_EQ(level.manager->CoinAmount(), INT_MAX);
    Tick(40);
    // The count-up runs in floats, so it shows 2^31 at the top; what matters is that it never
    // wraps round to a negative sum.
    EXPECT_EQ(level.moneyText->text, "$2147483648Zil");
}

TEST_F(GameManagerTest, WealthIsRecomputedAtStartAndThenEveryTwelveFrames) {
    const TestLevel level = MakeLevel();
    std::vector<long long> frames;
    // Subscribed before the first Tick so that the update in frame 1 is caught. The event is
    // raised on each recomputation, even though the value stays 0.
    level.manager->CurrentWealthChanged.Subscribe([&](int value) {
        EXPECT_EQ(value, 0);
        frames.push_back(engine().time.frameCount);
    });
    Tick(50);
    // The updates fall on frames 1 + 12 * k. After 49 the next would be 61, beyond the 50 frames
    // run.
    EXPECT_EQ(frames, (std::vector<long long>{1, 13, 25, 37, 49}));
}

struct StoreButtonCase {
    const char* name;
    int level;
    bool activeInScene;
    // The state expected once the first Tick has run, compared with activeInScene, which is the
    // state set up beforehand.
    bool activeBeforeFirstFrame;
};

class StoreButtonTest : public GameTest, public ::testing::WithParamInterface<StoreButtonCase> {};

// Level three and above switch the button on, while lower levels leave it as the scene has it.
// That is why a button already shown stays shown at level two.
TEST_P(StoreButtonTest, ShownFromLevelThreeAndHiddenWithThePanel) {
    const StoreButtonCase c = GetParam();
    engine().Settings().SetInt("CurrentLevelNumber", c.level);
    const auto panel = MakeObject("StartPanel");
    const auto shopButton = MakeObject("ShopButton");
    const auto storeButton = MakeObject("StoreButton");
    storeButton->SetActive(c.activeInScene);
    // The callback hands the scene objects to the manager while MakeLevel is setting it up, so
    // they are in place before the first frame.
    const TestLevel level = MakeLevel([&](GameManager& manager) {
        manager.startGamePanel = panel;
        manager.shopButton = shopButton;
        manager.storeButton = storeButton;
    });
    // Building the level must not touch the button yet; the change belongs to the first frame.
    EXPECT_EQ(storeButton->activeSelf(), c.activeInScene);
    Tick();
    EXPECT_EQ(storeButton->activeSelf(), c.activeBeforeFirstFrame);
    EXPECT_FALSE(level.manager->startGame);

    level.manager->OnStartGamePanelClicked();
    EXPECT_TRUE(level.manager->startGame);
    EXPECT_FALSE(shopButton->activeSelf());
    EXPECT_FALSE(storeButton->activeSelf());
    ASSERT_TRUE(panel);
    // Destruction is deferred: right after the click the panel still exists but is marked, and the
    // Ref turns false once the next frame has run.
    EXPECT_TRUE(panel->IsDestroyPending());
    Tick();
    EXPECT_FALSE(panel);
    EXPECT_TRUE(level.manager->startGame);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoreButtonTest,
                         ::testing::Values(StoreButtonCase{"LevelTwoHidden", 2, false, false},
                                           StoreButtonCase{"LevelTwoShownInTheScene", 2, true,
                                                           true},
                                           StoreButtonCase{"LevelThree", 3, false, true},
                                           StoreButtonCase{"LevelNine", 9, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tag is also used as the test's name, so it must be unique and hold only characters gtest
// accepts there.
struct EndLevelCase {
    const char* tag;
    bool ends;
};

class EndLevelTest : public GameTest, public ::testing::WithParamInterface<EndLevelCase> {};

TEST_P(EndLevelTest, OnlyTheRunnerEndsTheLevel) {
    const TestLevel level = MakeLevel();
    const auto trigger = MakeObject("EndLevel", {0, 0, 50});
    trigger->AddComponent<game::EndLevel>();
    trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // Starts 50 units away from the trigger, so the first frame proves that the level does not end
    // without contact.
    const auto visitor = MakeObject("Visitor", {0, 0, 0});
    visitor->tag = GetParam().tag;
    visitor->AddComponent<engine::BoxCollider>();

    Tick();
    ASSERT_FALSE(level.manager->endLevel);
    // Moving the visitor onto the trigger lets the engine find the overlap in the next frame. The
    // cases differ in the visitor's tag alone, so the tag decides the result.
    visitor->transform()->SetPosition({0, 0, 50});
    Tick();
    EXPECT_EQ(level.manager->endLevel, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Colliders, EndLevelTest,
                         ::testing::Values(EndLevelCase{"Player", true},
                                           EndLevelCase{"Collectable", false},
                                           EndLevelCase{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
