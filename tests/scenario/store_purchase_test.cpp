#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "game/game_control.h"
#include "game/level/env_manager.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/store/store_manager.h"
#include "game/store/target_object.h"
#include "game/ui/end_level_panel.h"
#include "game/ui/new_shop_item_popup.h"
#include "support/finger.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// Level 4 played to its end lands in the store, where a finger buys a piece of decor for coins,
// watches the advert for coins and goes back to play level 5. What the purchase leaves behind is
// what the next visit starts from: the coins, the item's flag, the item grown in and what stands
// on it on offer next.
namespace {

using engine::PlayerPrefs;
using game::SettingsKeys;
using testing_support::Finger;
using testing_support::NamedButton;

constexpr int StoreScene = 1;

// The store's decor by object name, each with the name of what it stands on, as the content
// lists it.
std::map<std::string, std::string> DecorOfTheStore() {
    std::ifstream file(std::string(CAKERUN_CONTENT_DIR) + "/Scenes/Store.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::map<std::string, std::string> names;
    nlohmann::json manager;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        if (object.contains("id")) {
            names[object["id"]] = object["name"];
        }
        if (object.contains("components") && object["components"].contains("StoreManager")) {
            manager = object["components"]["StoreManager"];
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            walk(child);
        }
    };
    for (const nlohmann::json& object : scene["objects"]) {
        walk(object);
    }
    std::map<std::string, std::string> decor;
    for (const char* list : {"moneyObject", "adObject"}) {
        for (const nlohmann::json& item : manager[list]) {
            decor[names[item["prefab"]]] = names[item["parentPrefab"]];
        }
    }
    return decor;
}

TEST(StorePurchase, AfterLevelFourTheStoreSellsDecorTakesTheAdvertAndLeadsToLevelFive) {
    const std::map<std::string, std::string> decor = DecorOfTheStore();
    ASSERT_TRUE(decor.contains("Counter") && decor.at("Counter") == "Floor");
    // Everything is owned but the counter and what stands on it, so the counter is the one coin
    // offer, and what it carries is what the store can offer once it stands.
    std::set<std::string> onTheCounter;
    for (const auto& [name, parent] : decor) {
        if (parent == "Counter") {
            onTheCounter.insert(name);
        }
    }
    ASSERT_FALSE(onTheCounter.empty());
    testing_support::TempFolder folder;
    const app::Options options =
        testing_support::ShortLevelRun(folder, testing_support::Collecting);
    {
        const auto settings = testing_support::OpenRunSettings(options);
        settings->SetInt(SettingsKeys::CurrentLevelNumber, 4);
        settings->SetInt(SettingsKeys::Coins, 5000);
        for (const auto& [name, parent] : decor) {
            const bool waits = name == "Counter" || parent == "Counter" ||
                               (decor.contains(parent) && decor.at(parent) == "Counter");
            settings->SetInt(SettingsKeys::StoreItemPrefix + name, waits ? 0 : 1);
        }
    }
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    engine::Engine& engine = session->engine();
    Finger finger(*session);
    finger.Play(2300);
    if (engine.FindObjectOfType<game::NewShopItemPopup>() != nullptr) {
        finger.TapAfter(90, [&] {
            return engine.FindObjectOfType<game::NewShopItemPopup>()->loseButton.Get();
        });
    }
    finger.TapAfter(240, [&] {
        const auto* panel = engine.FindObjectOfType<game::EndLevelPanel>();
        return panel != nullptr ? panel->nextLevelButton.Get() : nullptr;
    });
    finger.Play(3);
    ASSERT_EQ(engine.ActiveScene().buildIndex, StoreScene);
    game::StoreManager& store = *game::StoreManager::instance;
    const int coins = store.CoinAmount();
    ASSERT_GE(coins, 5000);
    game::TargetObject& offer = *store.btn1;
    ASSERT_EQ(offer.targetObject->gameObject()->name, "Counter");
    EXPECT_FALSE(store.btn2->gameObject()->activeSelf());
    const int price = offer.Item().price;
    const engine::Ref<engine::Transform> counter = offer.targetObject;
    finger.TapAfter(10, [&] { return offer.GetComponent<engine::Button>(); });
    finger.Play(100);
    EXPECT_EQ(store.CoinAmount(), coins - price);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::Coins, -1), coins - price);
    EXPECT_EQ(game::ReadStatus(engine).coins, coins - price) << "the status line in the store";
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(SettingsKeys::StoreItemPrefix) + "Counter", 0), 1);
    EXPECT_EQ(counter->localScale(), engine::Vector3(1.0f));
    EXPECT_TRUE(onTheCounter.contains(store.btn1->targetObject->gameObject()->name))
        << store.btn1->targetObject->gameObject()->name;
    finger.TapAfter(10, [] { return NamedButton("GetMoneyButton"); });
    EXPECT_EQ(store.CoinAmount(), coins - price + game::StoreManager::MoneyFromAd);
    finger.TapAfter(10, [] { return NamedButton("BackButton"); });
    finger.Play(3);
    EXPECT_GE(engine.ActiveScene().buildIndex, 2);
    ASSERT_NE(game::GameManager::instance.Get(), nullptr);
    EXPECT_EQ(game::GameManager::instance->CurrentLevel(), 5);
    // Level 5 opens the second look of the track: its road picture and its sky.
    const auto* env = engine.FindObjectOfType<game::EnvManager>();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(
        engine.Service<engine::RenderAssets>()->FindMaterial(env->roadMaterial.path)->mainTexture,
        env->roadTextures.at(1).path);
    EXPECT_EQ(engine::Camera::main(engine)->backgroundColor,
              env->backgroundColors.colorKeys.at(1).color);
}

}  // namespace
