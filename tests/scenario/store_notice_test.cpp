#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/store/store_manager.h"
#include "game/store/target_object.h"
#include "game/ui/popup_text.h"
#include "support/finger.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// In the store, reached from level 3's HUD, a tap on an offer beyond the coins says so for a
// moment and buys nothing, while the offer the coins reach still sells under the notice.
namespace {

using testing_support::Finger;

constexpr int StoreBuildIndex = 1;

// The notices on screen, none of them going.
std::vector<const game::PopupText*> ShownNotices() {
    std::vector<const game::PopupText*> shown;
    for (const engine::GameObject* root : engine::World::Current().RootObjects()) {
        for (const game::PopupText* text : root->GetComponentsInChildren<game::PopupText>()) {
            if (!text->gameObject()->IsDestroyPending()) {
                shown.push_back(text);
            }
        }
    }
    return shown;
}

TEST(StoreNotice, AnOfferBeyondTheCoinsSaysWhatIsMissingAndTheOneWithinStillSells) {
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(
        folder, "10 press 438 252\n11 release 438 252\n", "Scenes/Level3");
    options.tapStart = false;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    Finger finger(*session);
    finger.Play(20);
    ASSERT_EQ(session->engine().ActiveScene().buildIndex, StoreBuildIndex);
    game::StoreManager& store = *game::StoreManager::instance;
    game::TargetObject* cheap = store.btn1.Get();
    game::TargetObject* dear = store.btn2.Get();
    ASSERT_TRUE(cheap->gameObject()->activeSelf() && dear->gameObject()->activeSelf());
    if (cheap->Item().price > dear->Item().price) {
        std::swap(cheap, dear);
    }
    const int coins = cheap->Item().price;
    const int missing = dear->Item().price - coins;
    ASSERT_GT(missing, 0);
    store.SetCoinAmount(coins);
    store.InitButtons();

    // Two taps in a row leave one notice.
    finger.TapAfter(1, [&] { return dear->GetComponent<engine::Button>(); });
    finger.TapAfter(1, [&] { return dear->GetComponent<engine::Button>(); });
    const std::vector<const game::PopupText*> notices = ShownNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->m_text->text, "Not enough coins\n$" + std::to_string(missing) + " short");
    EXPECT_NE(notices[0]->transform()->parent()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(store.CoinAmount(), coins);
    EXPECT_FALSE(dear->Item().IsUnlocked());
    const auto played = session->audio().mixer().PlayLog();
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const auto& record) { return record.clip == "Denied"; }),
              2);

    finger.TapAfter(1, [&] { return cheap->GetComponent<engine::Button>(); });
    EXPECT_EQ(store.CoinAmount(), 0);
    EXPECT_TRUE(cheap->Item().IsUnlocked());
    finger.Play(60);
    EXPECT_TRUE(ShownNotices().empty());
}

}  // namespace
