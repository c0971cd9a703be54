#include "support/game_fixture.h"

#include <string>

#include "engine/sdk/publisher_sdk.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_manager.h"
#include "game/audio/audio_manager.h"
#include "game/execution_order.h"
#include "game/game_components.h"
#include "game/shop/shop_manager.h"
#include "game/state/player_prefs_manager.h"
#include "support/result_helpers.h"

namespace testing_support {

void UseGameExecutionOrder() {
    engine::TypeOf<game::PlayerPrefsManager>().executionOrder = game::PersistentOrder;
    engine::TypeOf<game::Loader>().executionOrder = game::PersistentOrder;
    engine::TypeOf<game::ShopManager>().executionOrder = game::PersistentOrder;
    engine::TypeOf<game::AdManager>().executionOrder = game::PersistentOrder;
    engine::TypeOf<game::AudioManager>().executionOrder = game::AudioOrder;
    engine::TypeOf<game::UIManager>().executionOrder = game::HudOrder;
    engine::TypeOf<game::GameManager>().executionOrder = game::ManagerOrder;
}

std::string TestScenes::SceneName(int buildIndex) const {
    if (buildIndex == 0) {
        return "Start";
    }
    if (buildIndex == 1) {
        return "Store";
    }
    // The number is the build index, not a count of levels: with the first level scene at 2, that
    // scene is "Level 2".
    return "Level " + std::to_string(buildIndex);
}

engine::Result<std::vector<engine::GameObject*>> TestScenes::Build(engine::World& engine,
                                                                   int buildIndex) {
    engine::GameObject* root = engine.CreateStaged(SceneName(buildIndex));
    if (buildIndex == 0) {
        auto* loader = root->AddComponent<game::Loader>();
        loader->firstSceneIndex = firstSceneIndex_;
        loader->levelCount = levelCount_;
    } else if (buildIndex >= firstSceneIndex_) {
        // There is no upper check, so the extra scenes get a manager too. With the default first
        // index of 2, index 1 matches neither branch and keeps a bare root.
        root->AddComponent<game::GameManager>();
    }
    return std::vector<engine::GameObject*>{root};
}

void GameTest::SetUp() {
    UseGameExecutionOrder();
    engine::PublisherSdk::ResetForTests();
    // Objects of an earlier test went with its engine; a singleton still readable here would
    // leak one test's state into the next.
    ASSERT_FALSE(game::GameManager::instance);
    ASSERT_FALSE(game::UIManager::instance);
    ASSERT_FALSE(game::Loader::instance);
    ASSERT_FALSE(game::PlayerPrefsManager::instance);
    ASSERT_FALSE(game::AudioManager::Instance);
    ASSERT_FALSE(game::ShopManager::instance);
    ASSERT_FALSE(game::AdManager::Instance);
}

TestLevel GameTest::MakeLevel(const std::function<void(game::GameManager&)>& configure) {
    engine::GameObject* root = engine().CreateStaged("Level");
    engine::GameObject* managerObject = engine().CreateStaged("GameManager");
    managerObject->transform()->SetParent(root->transform(), false);
    auto* manager = managerObject->AddComponent<game::GameManager>();

    engine::GameObject* canvas = engine().CreateStaged("Canvas");
    canvas->transform()->SetParent(root->transform(), false);
    // As in a level scene, the HUD's canvas is the game canvas.
    manager->gameCanvas = canvas->AddComponent<engine::Canvas>();
    auto* hud = canvas->AddComponent<game::UIManager>();
    engine::GameObject* textObject = engine().CreateStaged("MoneyText");
    textObject->transform()->SetParent(canvas->transform(), false);
    auto* text = textObject->AddComponent<engine::Text>();
    hud->moneyText = text;

    // The default argument is an empty function, and calling that would throw.
    if (configure) {
        configure(*manager);
    }
    // Comes last, when the canvas, the coin text and the test's own changes are in place for the
    // components to read as they wake.
    engine().Adopt(root);
    return {root, manager, hud, text};
}

engine::Ref<engine::GameObject> GameTest::MakeObject(const std::string& name,
                                                     const engine::Vector3& position) {
    engine::GameObject* object = engine().CreateGameObject(name);
    object->transform()->SetPosition(position);
    return object;
}

void GameContentTest::SetUp() {
    GameTest::SetUp();
    game::RegisterGameComponents();
    std::string error;
    content_ = ValueOr(engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR), error);
    ASSERT_NE(content_, nullptr) << error;
    content_->ApplyProject(engine());
    engine().Provide<engine::ContentFolder>(content_.get());
}

GameContentTest::~GameContentTest() {
    // The content goes before the engine, a base of this fixture.
    engine().Provide<engine::ContentFolder>(nullptr);
}

}  // namespace testing_support
