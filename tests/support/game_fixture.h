#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/scene_source.h"
#include "engine/runtime/engine.h"
#include "engine/ui/text.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/ui/ui_manager.h"
#include "support/engine_fixture.h"

namespace testing_support {

// The first T on `object` or anywhere under it, inactive children included.
template <class T>
T* FindInTree(engine::GameObject& object) {
    return object.GetComponentInChildren<T>(true);
}

// The game's creation order across types, as its component registration sets it: the persistent
// singletons, then the HUD, then the game manager, which reads the HUD when it wakes.
void UseGameExecutionOrder();

// A level scene made in code: a game manager and a HUD on the game canvas, whose coin text the
// manager writes.
struct TestLevel {
    engine::Ref<engine::GameObject> root;
    engine::Ref<game::GameManager> manager;
    engine::Ref<game::UIManager> hud;
    engine::Ref<engine::Text> moneyText;
};

// Build order of the tests' scenes: 0 start-up (a loader), 1 the store (empty), from
// `firstSceneIndex` on a level scene holding a game manager. The loader's fields are set before
// it wakes, as content would set them.
class TestScenes : public engine::SceneSource {
  public:
    // `extraScenes` level-like scenes follow the levels, as a test track does.
    explicit TestScenes(int firstSceneIndex = 2, int levelCount = 20, int extraScenes = 0)
        : firstSceneIndex_(firstSceneIndex), levelCount_(levelCount), extraScenes_(extraScenes) {}

    int SceneCount() const override { return firstSceneIndex_ + levelCount_ + extraScenes_; }
    std::string SceneName(int buildIndex) const override;
    engine::Result<std::vector<engine::GameObject*>> Build(engine::World& engine,
                                                           int buildIndex) override;

  private:
    int firstSceneIndex_;
    int levelCount_;
    int extraScenes_;
};

// An engine test for game components: game execution order, a clean publisher SDK count, and a
// check that no singleton of an earlier test is still published.
class GameTest : public EngineTest {
  protected:
    void SetUp() override;

    // The game manager is made before the HUD in scene order, so only the execution order lets
    // the HUD publish itself first. `configure` runs before anything wakes.
    TestLevel MakeLevel(const std::function<void(game::GameManager&)>& configure = {});

    engine::Ref<engine::GameObject> MakeObject(
        const std::string& name, const engine::Vector3& position = engine::Vector3(0.0f));

    void Press(float x) { engine().input.Queue({engine::PointerAction::Press, {x, 100.0f}}); }
    void MoveTo(float x) { engine().input.Queue({engine::PointerAction::Move, {x, 100.0f}}); }
    void Release(float x) { engine().input.Queue({engine::PointerAction::Release, {x, 100.0f}}); }

    int ActiveBuildIndex() { return engine().ActiveScene().buildIndex; }
};

// A game test with the game's components registered and its own content open, its tags and
// layers applied, so that the game's templates build as they do in play.
class GameContentTest : public GameTest {
  protected:
    ~GameContentTest() override;
    void SetUp() override;

    std::unique_ptr<engine::AssetDatabase> content_;
};

}  // namespace testing_support
