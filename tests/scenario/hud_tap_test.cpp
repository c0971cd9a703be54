#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "engine/core/input.h"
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

constexpr long long KeyFrame = 12;

// The shop button's middle, from the bottom-left corner at 540 x 960; the close button of the
// popup lies in the middle of its card's foot. A `key`, if any, is struck before KeyFrame.
Tapped TapShop(const std::string& script, std::optional<engine::KeyCode> key = std::nullopt) {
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
        if (key && frame == KeyFrame) {
            session->engine().input.Queue(engine::KeyEvent{*key, true});
            session->engine().input.Queue(engine::KeyEvent{*key, false});
        }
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

struct KeyCase {
    const char* name;
    engine::KeyCode key;
    const char* taps;
    bool started;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class HudKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HudKeyTest, SpaceAndEnterTapTheStartPanelWhereAFingerCould) {
    const KeyCase c = GetParam();
    const Tapped tapped = TapShop(c.taps, c.key);
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_EQ(tapped.started, c.started);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HudKeyTest,
    ::testing::Values(KeyCase{"Space", engine::KeyCode::Space, "", true},
                      KeyCase{"Enter", engine::KeyCode::Return, "", true},
                      KeyCase{"SteeringKey", engine::KeyCode::D, "", false},
                      // The open shop popup covers the panel and keeps the key from it.
                      KeyCase{"UnderTheShop", engine::KeyCode::Space,
                              "5 press 102 232\n6 release 102 232\n", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
