#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "engine/core/input.h"
#include "engine/prefs/settings_store.h"
#include "game/game_control.h"
#include "game/shop/shop_manager.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/end_level_panel.h"
#include "game/ui/new_shop_item_popup.h"
#include "game/ui/pause_menu.h"
#include "game/ui/shop_popup.h"
#include "support/keyboard.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// A desktop player who never touches the mouse: every run here is played headless by key
// events alone, from the start panel through a level, its end panel and the new item popup, the
// shop and the store and back, and the pause.
namespace {

using engine::KeyCode;
using testing_support::Keyboard;

std::unique_ptr<app::GameSession> OpenForKeys(app::Options options, std::string& error) {
    options.tapStart = false;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        error = opened.error();
        return nullptr;
    }
    return std::move(*opened);
}

// The button the focus frame is drawn round, by its object's name; empty when none is shown.
std::string Focused() {
    const engine::UiSystem* ui = engine::World::Current().Service<engine::UiSystem>();
    const engine::Button* button = ui != nullptr ? ui->focusShown() : nullptr;
    return button != nullptr ? button->name() : "";
}

bool Started() {
    return game::GameManager::instance && game::GameManager::instance->startGame;
}

template <class T>
bool StandsOpen() {
    const T* found = engine::World::Current().FindObjectOfType<T>();
    return found != nullptr && !found->gameObject()->IsDestroyPending();
}

TEST(KeyboardPlay, PlaysALevelFromItsStartPanelToTheNextLevelByKeysAlone) {
    testing_support::TempFolder folder;
    const app::Options options = testing_support::ShortLevelRun(folder, "");
    // Finishing level 2 offers the second recipe over the end panel.
    testing_support::OpenRunSettings(options)->SetInt(game::SettingsKeys::CurrentLevelNumber, 2);
    std::string error;
    std::unique_ptr<app::GameSession> session = OpenForKeys(options, error);
    ASSERT_NE(session, nullptr) << error;
    engine::Engine& engine = session->engine();
    Keyboard keys(*session);
    keys.Play(5);
    ASSERT_TRUE(game::LevelIsOpen());
    ASSERT_FALSE(Started());
    keys.Strike(KeyCode::Return);
    EXPECT_TRUE(Started());

    ASSERT_TRUE(keys.PlayUntil(StandsOpen<game::EndLevelPanel>, 3000)) << "no end panel";
    keys.Play(2);
    const int level = engine.ActiveScene().buildIndex;
    ASSERT_TRUE(StandsOpen<game::NewShopItemPopup>()) << "the popup opens with the panel";
    const game::ShopItem* offered = game::ShopManager::instance->newShopItem;
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(Focused(), "GetButton");
    keys.Strike(KeyCode::Return);
    EXPECT_FALSE(StandsOpen<game::NewShopItemPopup>());
    EXPECT_TRUE(offered->IsActive()) << "Enter claimed the offered item";

    // The panel below takes the keys now, its claim first; the way on shows 3 s late.
    EXPECT_EQ(Focused(), "ClaimButton");
    keys.Play(200);
    keys.Strike(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "NextButton");
    keys.Strike(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "ClaimButton");
    ASSERT_EQ(engine.ActiveScene().buildIndex, level) << "nothing goes on before a key";
    const int coins = game::GameManager::instance->CoinAmount();
    keys.Strike(KeyCode::Space);
    EXPECT_GE(game::GameManager::instance->CoinAmount(), coins);
    EXPECT_TRUE(keys.PlayUntil([&] { return engine.ActiveScene().buildIndex != level; }, 90))
        << "the claim did not lead on to the next scene";
}

struct PauseCase {
    const char* name;
    // Struck while paused, in order.
    std::vector<KeyCode> keys;
    bool quits;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(KeyboardPause, EscapeStopsTheRunAndItsSoundUntilThePanelSaysOtherwise) {
    const PauseCase& c = GetParam();
    testing_support::TempFolder folder;
    std::string error;
    std::unique_ptr<app::GameSession> session =
        OpenForKeys(testing_support::TestLevelRun(folder, ""), error);
    ASSERT_NE(session, nullptr) << error;
    engine::Engine& engine = session->engine();
    Keyboard keys(*session);
    keys.Play(5);
    keys.Strike(KeyCode::Space);
    keys.Play(30);
    ASSERT_TRUE(Started());

    keys.Strike(KeyCode::Escape);
    ASSERT_TRUE(engine.paused());
    EXPECT_TRUE(session->audio().mixer().paused());
    const auto* menu = engine.FindObjectOfType<game::PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->panel->activeSelf());
    EXPECT_EQ(Focused(), "ResumeButton");
    const float z = game::ReadStatus(engine).runner.z;
    const double time = engine.time.time;
    keys.Play(60);
    EXPECT_EQ(game::ReadStatus(engine).runner.z, z);
    EXPECT_EQ(engine.time.time, time);

    for (const KeyCode key : c.keys) {
        keys.Strike(key);
    }
    EXPECT_EQ(engine.quitRequested(), c.quits);
    EXPECT_EQ(engine.paused(), c.quits);
    if (c.quits) {
        return;
    }
    EXPECT_FALSE(session->audio().mixer().paused());
    EXPECT_FALSE(menu->panel->activeSelf());
    keys.Play(10);
    EXPECT_GT(game::ReadStatus(engine).runner.z, z) << "the run did not go on";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardPause,
    ::testing::Values(
        PauseCase{"EscapeAgainResumes", {KeyCode::Escape}, false},
        PauseCase{"EnterResumes", {KeyCode::Return}, false},
        PauseCase{"TabToQuitAndBackToResume", {KeyCode::Tab, KeyCode::Tab, KeyCode::Return}, false},
        PauseCase{"DownToQuitQuits", {KeyCode::DownArrow, KeyCode::Return}, true}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST(KeyboardPlay, TheShopOpensFromTheStartPanelAndClosesByEscapeOrEnter) {
    testing_support::TempFolder folder;
    std::string error;
    std::unique_ptr<app::GameSession> session =
        OpenForKeys(testing_support::TestLevelRun(folder, ""), error);
    ASSERT_NE(session, nullptr) << error;
    Keyboard keys(*session);
    keys.Play(5);
    for (const KeyCode close : {KeyCode::Escape, KeyCode::Return}) {
        // The first arrow shows the focus on the start panel; the next one takes it down.
        keys.Strike(KeyCode::DownArrow);
        keys.Strike(KeyCode::DownArrow);
        ASSERT_EQ(Focused(), "ShopButton");
        keys.Strike(KeyCode::Return);
        ASSERT_TRUE(StandsOpen<game::ShopPopup>());
        EXPECT_EQ(Focused(), "CloseButton");
        keys.Strike(close);
        EXPECT_FALSE(StandsOpen<game::ShopPopup>());
        EXPECT_FALSE(Started());
        EXPECT_EQ(Focused(), "StartPanel") << "back on the panel's default";
        // Up to the sound button in the corner, from where the next round's first Down
        // comes back.
        keys.Strike(KeyCode::UpArrow);
        ASSERT_EQ(Focused(), "SfxButton");
    }
    keys.Strike(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "StartPanel");
    keys.Strike(KeyCode::Return);
    EXPECT_TRUE(Started());
}

class KeyboardStore : public ::testing::TestWithParam<KeyCode> {};

TEST_P(KeyboardStore, TheStoreButtonLeadsThereAndItsBackKeyReturns) {
    testing_support::TempFolder folder;
    std::string error;
    std::unique_ptr<app::GameSession> session =
        OpenForKeys(testing_support::TestLevelRun(folder, "", "Scenes/Level3"), error);
    ASSERT_NE(session, nullptr) << error;
    engine::Engine& engine = session->engine();
    Keyboard keys(*session);
    constexpr int Level = 4;
    constexpr int Store = 1;
    keys.Play(5);
    ASSERT_EQ(engine.ActiveScene().buildIndex, Level);
    keys.Strike(KeyCode::Tab);
    keys.Strike(KeyCode::DownArrow);
    keys.Strike(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "StoreButton");
    keys.Strike(KeyCode::Space);
    ASSERT_TRUE(keys.PlayUntil([&] { return engine.ActiveScene().buildIndex == Store; }, 30));
    keys.Play(5);
    EXPECT_EQ(Focused(), "BackButton");
    keys.Strike(GetParam());
    EXPECT_TRUE(keys.PlayUntil([&] { return engine.ActiveScene().buildIndex == Level; }, 30));
    EXPECT_FALSE(Started());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardStore, ::testing::Values(KeyCode::Escape, KeyCode::Return),
                         [](const ::testing::TestParamInfo<KeyCode>& info) {
                             return std::string(info.param == KeyCode::Escape ? "Escape" : "Enter");
                         });

}  // namespace
