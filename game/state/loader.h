#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/result.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace engine {
class LoadContext;
}

namespace game {

// Decides which scene the game shows: the stored level at start-up, the next level or the store
// between levels. Lives in the start-up scene and survives every load.
class Loader : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Loader>& type);

    inline static Singleton<Loader> instance;

    // Build index 0 is the start-up scene and 1 the store; levels follow.
    static constexpr int StoreSceneIndex = 1;
    static constexpr int DefaultFirstSceneIndex = StoreSceneIndex + 1;
    // The levels the player meets in order; scenes after them (the test track) are played only
    // when asked for.
    static constexpr int DefaultLevelCount = 20;

    int levelCount = DefaultLevelCount;
    int firstSceneIndex = DefaultFirstSceneIndex;

    // Whether the stored scene index names a level scene the loader may open.
    static bool IsLevelIndex(int index, int sceneCount, int firstSceneIndex) {
        return index >= firstSceneIndex && index < sceneCount;
    }

    void OpenGameScene();
    void OpenStoreScene();
    void ReloadScene();
    void CalculateNextSceneIndex();
    void LoadNextScene();

    int NextSceneIndex() const { return nextSceneIndex; }

    // The content's check: the levels are scenes of the project's build order after the store,
    // so that a mistyped index stops the start-up instead of loading no scene in play.
    static engine::Status CheckContent(const Loader& loader, engine::LoadContext& context);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

  private:
    // The first level scenes teach the game; once every level has been played they never come
    // back, and later levels are drawn from the rest.
    static constexpr int TutorialLevels = 3;

    int nextSceneIndex = 0;
};

}  // namespace game
