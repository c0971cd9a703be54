#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/prefs/settings_store.h"
#include "game/level/yoyo.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/end_level_panel.h"
#include "support/case_names.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The level played headless to its end-level panel, whose claim button a finger taps with the
// needle held at a chosen point of the bar: the coins credited, stored for the next session, and
// the next scene on its way.
namespace {

using testing_support::Dt;
// As the level's own end test finds it: the panel of the collecting run.
constexpr long long PanelFrame = 2177;
// Some seconds after the panel opened, as a player reads it first.
constexpr long long TapFrame = PanelFrame + 200;
// A second after the claim the next scene has loaded.
constexpr long long ClaimFrames = TapFrame + 65;

struct Claimed {
    std::string error;
    long long panel = -1;
    int income = 0;
    int coinsBeforeTap = 0;
    int coinsAfterTap = 0;
    int storedCoins = 0;
    bool sceneLeft = false;
};

Claimed ClaimAt(float needleX) {
    Claimed claimed;
    testing_support::TempFolder folder;
    const app::Options options =
        testing_support::ShortLevelRun(folder, testing_support::Collecting);
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        claimed.error = opened.error();
        return claimed;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    engine::Engine& engine = session->engine();
    engine::Ref<game::EndLevelPanel> panel;
    for (long long frame = 1; frame <= ClaimFrames; ++frame) {
        if (panel && frame == TapFrame - 1) {
            engine::Transform* needle = panel->indicator.Get();
            needle->GetComponent<game::Yoyo>()->pause = true;
            needle->SetLocalPosition({needleX, 0.0f, 0.0f});
        }
        if (panel && (frame == TapFrame || frame == TapFrame + 1)) {
            const engine::Vector3 at = panel->claimWithAdButton->transform()->position();
            engine.input.Queue(
                {frame == TapFrame ? engine::PointerAction::Press : engine::PointerAction::Release,
                 {at.x, at.y}});
        }
        session->Tick(frame, Dt);
        const game::GameManager* manager = game::GameManager::instance.Get();
        if (!panel && manager != nullptr) {
            panel = engine.FindObjectOfType<game::EndLevelPanel>();
            if (panel) {
                claimed.panel = frame;
                claimed.income = manager->TotalIncome;
            }
        }
        if (frame == TapFrame - 1) {
            claimed.coinsBeforeTap = manager->CoinAmount();
        }
        if (frame == TapFrame + 1) {
            claimed.coinsAfterTap = manager->CoinAmount();
        }
    }
    claimed.sceneLeft = !panel;
    bool written = false;
    session->Finish(written);
    session.reset();
    // What the next session would find.
    claimed.storedCoins =
        testing_support::OpenRunSettings(options)->GetInt(game::SettingsKeys::Coins, -1);
    return claimed;
}

struct ClaimCase {
    float needleX;
    int multiplier;
};

std::ostream& operator<<(std::ostream& out, const ClaimCase& c) {
    return out << "needle at " << c.needleX;
}

class EndLevelClaim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(EndLevelClaim, PaysTheIncomeTimesTheZoneStoresItAndGoesOn) {
    const ClaimCase& c = GetParam();
    const Claimed claimed = ClaimAt(c.needleX);
    ASSERT_TRUE(claimed.error.empty()) << claimed.error;
    ASSERT_EQ(claimed.panel, PanelFrame) << claimed.panel;
    ASSERT_GT(claimed.income, 0);
    EXPECT_EQ(claimed.coinsAfterTap - claimed.coinsBeforeTap, claimed.income * (c.multiplier - 1));
    EXPECT_EQ(claimed.storedCoins, claimed.coinsAfterTap);
    EXPECT_TRUE(claimed.sceneLeft) << "the next scene did not load a second after the claim";
}

INSTANTIATE_TEST_SUITE_P(Needle, EndLevelClaim,
                         ::testing::Values(ClaimCase{40.0f, 5}, ClaimCase{-120.0f, 3},
                                           ClaimCase{150.0f, 2}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) {
                             return "At" + testing_support::NumberName(info.param.needleX) +
                                    "Pays" + std::to_string(info.param.multiplier);
                         });

}  // namespace
