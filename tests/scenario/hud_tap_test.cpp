#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "game/state/game_manager.h"
#include "game/ui/shop_popup.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// Taps on the test level's HUD before the run starts, played headless through the input replay.
namespace {

constexpr float Dt = 1.0f / 60.0f;

struct Tapped {
    std::string error;
    bool started = false;
    bool shopOpen = false;
    bool shopClosed = false;
};

// The shop button's middle, from the bottom-left corner at 540 x 960; the close button of the
// popup lies in the middle of its card's foot.
Tapped TapShop(const std::string& script) {
    Tapped tapped;
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(folder, script);
    options.tapStart = false;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        tapped.error = opened.error();
        return tapped;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    const auto popupOpen = [] {
        const game::GameManager* manager = game::GameManager::instance.Get();
        const engine::Transform* parent = manager != nullptr ? manager->transform() : nullptr;
        for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
            const engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (child->GetComponent<game::ShopPopup>() != nullptr && !child->IsDestroyPending()) {
                return true;
            }
        }
        return false;
    };
    for (long long frame = 1; frame <= 20; ++frame) {
        session->Tick(frame, Dt);
        tapped.shopOpen = tapped.shopOpen || popupOpen();
        if (frame == 20) {
            tapped.shopClosed = tapped.shopOpen && !popupOpen();
        }
    }
    tapped.started = game::GameManager::instance && game::GameManager::instance->startGame;
    return tapped;
}

TEST(HudTap, TheShopButtonOpensTheShopAndLeavesTheRunStanding) {
    const Tapped tapped = TapShop("5 press 102 232\n6 release 102 232\n");
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_TRUE(tapped.shopOpen);
    EXPECT_FALSE(tapped.started);
}

TEST(HudTap, ThePopupClosesByItsButtonAndShieldsTheStartPanelMeanwhile) {
    const Tapped tapped = TapShop(
        "5 press 102 232\n6 release 102 232\n"
        "10 press 520 600\n11 release 520 600\n"
        "14 press 270 241\n15 release 270 241\n");
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_TRUE(tapped.shopClosed);
    EXPECT_FALSE(tapped.started);
}

}  // namespace
