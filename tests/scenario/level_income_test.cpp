#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/prefs/settings_store.h"
#include "game/level/yoyo.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/end_level_panel.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// What the player is told a level earned against what it pays: the coins a level adds before
// the claim are the income its panel shows, and the claim adds exactly what its figure says on
// top, whatever route the cakes took (to the boxes, through the sell gate, or none at all).
namespace {

using testing_support::Dt;

// Collects as `Collecting` does, but its last turn runs the whole stack through the sell gate on
// the right instead of round it.
const std::string SellingAllDrag =
    std::string(testing_support::Collecting)
        .substr(0, std::string(testing_support::Collecting).find("870 press")) +
    "870 press 270 300\n871 move 490 300\n872 release 490 300\n";
// Hard left from the start: past everything, with nothing collected or sold.
const char* const NothingEarnedDrag = "5 press 270 300\n6 move 130 300\n7 release 130 300\n";

constexpr long long IncomeLevelFrames = 2700;
// Some seconds after the panel opened, as a player reads it first.
constexpr long long IncomeReadingFrames = 200;

struct IncomePaid {
    std::string error;
    int shownIncome = -1;
    int sold = 0;
    int coinsAtPanel = -1;
    int storedAtPanel = -1;
    std::string claimText;
    int claimPaid = -1;
    int storedAtEnd = -1;
    bool claimShown = false;
    bool needleMoved = false;
};

int StoredCoinsOf(engine::Engine& engine) {
    return engine.Settings().GetInt(game::SettingsKeys::Coins, -1);
}

IncomePaid PlayIncomeAndClaim(const std::string& drag) {
    IncomePaid paid;
    testing_support::TempFolder folder;
    const app::Options options = testing_support::ShortLevelRun(folder, drag);
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        paid.error = opened.error();
        return paid;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    engine::Engine& engine = session->engine();
    engine::Ref<game::EndLevelPanel> panel;
    long long tap = -1;
    float needleX = 0.0f;
    for (long long frame = 1; frame <= IncomeLevelFrames && (tap < 0 || frame <= tap + 2);
         ++frame) {
        if (frame == tap - IncomeReadingFrames / 2) {
            needleX = panel->indicator->localPosition().x;
        }
        if (frame == tap - 1) {
            engine::Transform* needle = panel->indicator.Get();
            paid.needleMoved = needle->localPosition().x != needleX;
            paid.claimShown = panel->claimWithAdButton->gameObject()->activeInHierarchy();
            paid.shownIncome = std::stoi(panel->endScore->text);
            paid.sold = game::GameManager::instance->selledPizzaValue;
            paid.coinsAtPanel = game::GameManager::instance->CoinAmount();
            paid.storedAtPanel = StoredCoinsOf(engine);
            if (paid.claimShown) {
                needle->GetComponent<game::Yoyo>()->pause = true;
                needle->SetLocalPosition({-120.0f, 0.0f, 0.0f});  // the ×3 zone
            }
        }
        if (paid.claimShown && (frame == tap || frame == tap + 1)) {
            const engine::Vector3 at = panel->claimWithAdButton->transform()->position();
            engine.input.Queue(
                {frame == tap ? engine::PointerAction::Press : engine::PointerAction::Release,
                 {at.x, at.y}});
        }
        session->Tick(frame, Dt);
        const game::GameManager* manager = game::GameManager::instance.Get();
        if (tap < 0 && manager != nullptr) {
            panel = engine.FindObjectOfType<game::EndLevelPanel>();
            if (panel) {
                tap = frame + IncomeReadingFrames;
            }
        }
        if (frame == tap) {
            paid.claimText = panel->claimWithAdScore->text;
        }
        if (frame == tap + 1 && manager != nullptr) {
            paid.claimPaid = manager->CoinAmount() - paid.coinsAtPanel;
        }
    }
    if (tap < 0) {
        paid.error = "no end-level panel";
    }
    bool written = false;
    session->Finish(written);
    session.reset();
    paid.storedAtEnd =
        testing_support::OpenRunSettings(options)->GetInt(game::SettingsKeys::Coins, -1);
    return paid;
}

TEST(LevelIncome, ABoxRouteAndASoldStackPayWhatThePanelShowsAndTheClaimPaysItsDifference) {
    struct Route {
        const char* name;
        std::string drag;
        bool sellsAll;
    };
    for (const Route& route : {Route{"to the boxes", testing_support::Collecting, false},
                               Route{"through the sell gate", SellingAllDrag, true}}) {
        SCOPED_TRACE(route.name);
        const IncomePaid paid = PlayIncomeAndClaim(route.drag);
        ASSERT_TRUE(paid.error.empty()) << paid.error;
        ASSERT_GT(paid.shownIncome, 0);
        if (route.sellsAll) {
            EXPECT_EQ(paid.shownIncome, paid.sold) << "every cake was sold on the way";
        } else {
            EXPECT_LT(paid.sold, paid.shownIncome) << "cakes reached the boxes";
        }
        // A fresh install starts at 0 coins.
        EXPECT_EQ(paid.coinsAtPanel, paid.shownIncome);
        EXPECT_EQ(paid.storedAtPanel, paid.shownIncome);
        ASSERT_TRUE(paid.claimShown);
        EXPECT_EQ(paid.claimText, std::to_string(3 * paid.shownIncome));
        EXPECT_EQ(paid.claimPaid, std::stoi(paid.claimText) - paid.shownIncome);
        EXPECT_EQ(paid.storedAtEnd, std::stoi(paid.claimText));
    }
}

TEST(LevelIncome, NothingEarnedPaysNothingAndOffersNoMultiplier) {
    const IncomePaid paid = PlayIncomeAndClaim(NothingEarnedDrag);
    ASSERT_TRUE(paid.error.empty()) << paid.error;
    EXPECT_EQ(paid.shownIncome, 0);
    EXPECT_EQ(paid.coinsAtPanel, 0);
    EXPECT_EQ(paid.storedAtEnd, 0);
    EXPECT_FALSE(paid.claimShown);
    EXPECT_FALSE(paid.needleMoved) << "the needle swings over multipliers nobody is offered";
}

}  // namespace
