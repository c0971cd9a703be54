#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/score/score_box.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_generator.h"
#include "game/score/score_tower_indicator.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/end_level_panel.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The level played headless from its start panel to the end-level panel: the score board, the
// boxes, the climb up the tower, the record and the timing of the panel, over the records a
// player may have stored.
namespace {

using engine::GameObject;
using game::GameManager;
using game::SettingsKeys;
using testing_support::Collecting;

using testing_support::Dt;
// Has to reach past the panel in the slowest case, since a moment that falls later is never noted.
constexpr long long LevelFrames = 2420;

// Hard left from the start: past everything, with nothing collected or sold.
const char* const Empty = "5 press 270 300\n6 move 130 300\n7 release 130 300\n";

// A box's own wealth, and how far the coins rose in the frame it was used up.
struct BoxPay {
    int boxWealth;
    int coins;
};

struct EndRun {
    std::string error;
    // Frame numbers start at 1, so -1 stands for a moment that was not reached.
    long long boardStarted = -1;
    long long arrived = -1;
    long long panel = -1;
    int cakesAtBoard = 0;
    int stackWealthAtBoard = 0;
    int sold = 0;
    int totalIncome = 0;
    std::vector<BoxPay> boxes;
    int coins = 0;
    float indicatorY = 0.0f;
    float cameraY = 0.0f;
    // Stays unset when the tower has no last block, which differs from a block labelled 0.
    std::optional<int> lastBlock;
    // The labels of the blocks whose high-score text is showing when the panel opens.
    std::vector<int> recordBlocks;
    int storedCoins = 0;
    std::optional<int> storedHighScore;
};

// Sums over the direct children of the stack that are cakes, and restarts the count in cakes on
// each call. MainContainer must exist, so the caller checks for it first.
int StackedWealth(int& cakes) {
    int sum = 0;
    cakes = 0;
    const engine::Transform* stack = game::MainContainer::instance->transform();
    for (int i = 0; i < stack->childCount(); ++i) {
        if (const auto* cake = stack->GetChild(i)->GetComponent<game::BaseCollectable>()) {
            sum += cake->wealth;
            ++cakes;
        }
    }
    return sum;
}

EndRun PlayToTheEnd(const char* drag, std::optional<int> storedHighScore) {
    EndRun run;
    testing_support::TempFolder folder;
    const app::Options options = testing_support::ShortLevelRun(folder, drag);
    if (storedHighScore) {
        std::unique_ptr<engine::SettingsStore> store = testing_support::OpenRunSettings(options);
        store->SetInt(SettingsKeys::HighScore, *storedHighScore);
        store->Sync();
    }
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        run.error = opened.error();
        return run;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    engine::Engine& engine = session->engine();
    int coinsBefore = 0;
    std::vector<engine::Ref<engine::BoxCollider>> openBoxes;
    for (long long frame = 1; frame <= LevelFrames; ++frame) {
        // The stack as the score board finds it, before the frame that starts it.
        int cakes = 0;
        const int wealth = game::MainContainer::instance ? StackedWealth(cakes) : 0;
        session->Tick(frame, Dt);
        GameManager* manager = GameManager::instance.Get();
        if (manager == nullptr) {
            continue;
        }
        if (run.boardStarted < 0 && manager->scoreBoardStarted) {
            run.boardStarted = frame;
            run.cakesAtBoard = cakes;
            run.stackWealthAtBoard = wealth;
            run.sold = manager->selledPizzaValue;
            for (GameObject* root : engine.RootObjects()) {
                for (game::ScoreBox* box : root->GetComponentsInChildren<game::ScoreBox>()) {
                    openBoxes.emplace_back(box->GetComponent<engine::BoxCollider>());
                }
            }
        }
        for (engine::Ref<engine::BoxCollider>& box : openBoxes) {
            if (box && !box->enabled()) {
                const int paid = manager->CoinAmount() - coinsBefore;
                run.boxes.push_back({box->GetComponent<game::ScoreBox>()->wealth, paid});
                box = nullptr;
            }
        }
        coinsBefore = manager->CoinAmount();
        const game::ScoreTowerIndicator* indicator = game::ScoreTowerIndicator::instance.Get();
        if (run.arrived < 0 && indicator != nullptr &&
            game::MainContainer::instance->transform()->parent() == indicator->transform()) {
            run.arrived = frame;
        }
        if (run.panel < 0 && engine.FindObjectOfType<game::EndLevelPanel>() != nullptr) {
            run.panel = frame;
            run.totalIncome = manager->TotalIncome;
            run.coins = manager->CoinAmount();
            run.indicatorY = indicator->transform()->localPosition().y;
            run.cameraY = engine::Camera::main(engine)->transform()->position().y;
            const game::ScoreTowerGenerator* tower = game::ScoreTowerGenerator::instance.Get();
            if (tower->lastBlock) {
                run.lastBlock = std::stoi(
                    tower->lastBlock->GetComponent<game::ScoreTowerBlock>()->Label()->text);
            }
            for (const auto& block : tower->Blocks()) {
                const auto* look = block->GetComponent<game::ScoreTowerBlock>();
                if (look->highScoreText->gameObject()->activeSelf()) {
                    run.recordBlocks.push_back(std::stoi(look->Label()->text));
                }
            }
        }
    }
    bool written = false;
    session->Finish(written);
    std::unique_ptr<engine::SettingsStore> store = testing_support::OpenRunSettings(options);
    run.storedCoins = store->GetInt(SettingsKeys::Coins, -1);
    if (store->HasKey(SettingsKeys::HighScore)) {
        run.storedHighScore = store->GetInt(SettingsKeys::HighScore, -1);
    }
    return run;
}

struct EndCase {
    const char* name;
    const char* drag;
    std::optional<int> storedHighScore;
    bool newRecord;
    // From the hand's arrival at the indicator to the panel.
    double panelAfterSeconds;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) {
    return out << c.name;
}

class LevelEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelEnd, PaysTheStackClimbsByTheIncomeAndOpensThePanelOnTime) {
    const EndCase& c = GetParam();
    const EndRun run = PlayToTheEnd(c.drag, c.storedHighScore);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_GT(run.boardStarted, 0);
    ASSERT_GT(run.arrived, run.boardStarted);
    ASSERT_GT(run.panel, run.arrived);

    const int bonus[] = {1, 3, 5, 7, 10, 12, 15, 20};
    int bonusSum = 0;
    for (int i = 0; i < std::min(run.cakesAtBoard, 8); ++i) {
        bonusSum += bonus[i];
    }
    EXPECT_EQ(run.totalIncome, run.stackWealthAtBoard + run.sold + bonusSum);
    EXPECT_FLOAT_EQ(run.indicatorY, static_cast<float>(run.totalIncome));

    // Each cake to its own box, in the boxes' order; each box pays its bonus and the cake out
    // of the income while it lasts, and the climb's end pays what is left of it: the level adds
    // the income its panel shows.
    ASSERT_EQ(static_cast<int>(run.boxes.size()), run.cakesAtBoard);
    int paid = 0;
    for (const BoxPay& box : run.boxes) {
        const int unpaid = run.totalIncome - paid;
        EXPECT_LE(box.coins, unpaid);
        if (box.coins < unpaid) {
            EXPECT_GT(box.coins, box.boxWealth) << "the cake's wealth comes with the box's";
        }
        paid += box.coins;
    }
    EXPECT_EQ(run.coins, run.totalIncome);
    EXPECT_EQ(run.storedCoins, run.totalIncome);

    // The arrival's own frame already runs the first 1/60 s of the climb's delay.
    EXPECT_EQ(run.panel - run.arrived + 1, static_cast<long long>(c.panelAfterSeconds * 60.0 + 0.5))
        << "arrived at frame " << run.arrived << ", panel at " << run.panel;
    const int label = run.totalIncome / 5 * 5;
    EXPECT_EQ(run.lastBlock, std::optional<int>(label));
    if (c.newRecord) {
        EXPECT_EQ(run.storedHighScore, std::optional<int>(run.totalIncome));
        EXPECT_EQ(run.recordBlocks, std::vector<int>{label});
    } else {
        EXPECT_EQ(run.storedHighScore, c.storedHighScore);
        // The camera came down (or up) to look at the standing record.
        EXPECT_NEAR(run.cameraY, static_cast<float>(c.storedHighScore.value_or(0)) + 15.0f, 1e-3f);
    }
}

// The collecting run earns 36, so a record of 20 is beaten, 36 is tied and 120 stands. A tie is
// not a new record and takes the longer wait.
INSTANTIATE_TEST_SUITE_P(
    StoredRecords, LevelEnd,
    ::testing::Values(EndCase{"FreshInstall", Collecting, std::nullopt, true, 6.5},
                      EndCase{"BelowTheIncome", Collecting, 20, true, 6.5},
                      EndCase{"EqualToTheIncome", Collecting, 36, false, 10.0},
                      EndCase{"AboveTheIncome", Collecting, 120, false, 10.0},
                      EndCase{"EmptyStack", Empty, 50, false, 7.5}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
