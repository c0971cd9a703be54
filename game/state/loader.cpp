#include "game/state/loader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random_generator.h"
#include "engine/core/scene_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/load_context.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/execution_order.h"
#include "game/state/game_manager.h"
#include "game/state/money.h"
#include "game/state/settings_keys.h"

namespace game {

using engine::PlayerPrefs;
using engine::SceneManager;

void Loader::Awake() {
    if (!instance.Claim(*this)) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
    engine::PublisherSdk::Setup();
}

void Loader::OnDestroy() {
    instance.Release(*this);
}

engine::Status Loader::CheckContent(const Loader& loader, engine::LoadContext& context) {
    // A cast once, as the content is loaded: the folder may be a test's and hold no project.
    const auto* database = dynamic_cast<const engine::AssetDatabase*>(context.database());
    // Without a project the build order is unknown and only the lower bounds hold.
    const int scenes = database != nullptr ? static_cast<int>(database->project().scenes.size())
                                           : std::numeric_limits<int>::max();
    const std::string order = database != nullptr ? " (the project's build order lists " +
                                                        std::to_string(scenes) + " scenes)"
                                                  : std::string();
    if (loader.firstSceneIndex < DefaultFirstSceneIndex || loader.firstSceneIndex >= scenes) {
        return engine::Fail("firstSceneIndex: expected a build index from " +
                            std::to_string(DefaultFirstSceneIndex) + " to " +
                            std::to_string(scenes - 1) + order + ", got " +
                            std::to_string(loader.firstSceneIndex));
    }
    const int most = scenes - loader.firstSceneIndex;
    if (loader.levelCount < 1 || loader.levelCount > most) {
        return engine::Fail("levelCount: expected from 1 to " + std::to_string(most) +
                            " levels from build index " + std::to_string(loader.firstSceneIndex) +
                            order + ", got " + std::to_string(loader.levelCount));
    }
    return {};
}

void Loader::Start() {
    OpenGameScene();
}

void Loader::OpenGameScene() {
    int index = PlayerPrefs::GetInt(SettingsKeys::CurrentSceneIndex, firstSceneIndex);
    // A stored index that names no level (a build order that got shorter, a level played from
    // outside the level range) would leave the player on the empty start-up scene for good.
    if (!IsLevelIndex(index, SceneManager::sceneCountInBuildSettings(), firstSceneIndex)) {
        engine::Log::Warning("the stored level scene %d is not in the build order; opening %d",
                             index, firstSceneIndex);
        index = firstSceneIndex;
    }
    SceneManager::LoadScene(index);
}

void Loader::OpenStoreScene() {
    SceneManager::LoadScene(StoreSceneIndex);
}

void Loader::ReloadScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void Loader::CalculateNextSceneIndex() {
    const int finishedLevel = PlayerPrefs::GetInt(SettingsKeys::CurrentLevelNumber, 1);
    int next;
    if (finishedLevel < levelCount) {
        next = SceneManager::GetActiveScene().buildIndex + 1;
        // A scene outside the level range (a test track played on purpose, or the last level
        // scene reached with a lower level number) has no level after it in the build order:
        // going on there would ask for a scene that is not a level, or none at all. The level
        // that follows by number does.
        if (next < firstSceneIndex || next >= firstSceneIndex + levelCount) {
            next = firstSceneIndex + std::clamp(finishedLevel, 0, levelCount - 1);
        }
    } else if (levelCount > TutorialLevels) {
        next =
            engine::Random::Range(firstSceneIndex + TutorialLevels, firstSceneIndex + levelCount);
    } else {
        // Too few levels to set the first ones aside: draw from all of them.
        next = engine::Random::Range(firstSceneIndex, firstSceneIndex + levelCount);
    }
    nextSceneIndex = next;
    PlayerPrefs::SetInt(SettingsKeys::CurrentSceneIndex, next);
    // A level number comes from the file, which a player may have edited to the top of the
    // range: it stays there, as money does, rather than wrapping to a negative level.
    if (GameManager::instance) {
        GameManager::instance->SetCurrentLevel(
            SaturatingAdd(GameManager::instance->CurrentLevel(), 1));
    } else {
        engine::Log::Warning(
            "no game manager while the next level is chosen; advancing the stored level");
        PlayerPrefs::SetInt(SettingsKeys::CurrentLevelNumber, SaturatingAdd(finishedLevel, 1));
    }
}

void Loader::LoadNextScene() {
    // Level 5 about to start means level 4 has just ended: the store comes in between.
    if (GameManager::instance && GameManager::instance->CurrentLevel() == 5) {
        OpenStoreScene();
    } else {
        SceneManager::LoadScene(nextSceneIndex);
    }
}

void Loader::Describe(engine::ComponentBuilder<Loader>& type) {
    type.Field("levelCount", &Loader::levelCount)
        .Field("firstSceneIndex", &Loader::firstSceneIndex)
        .Method("OpenGameScene", &Loader::OpenGameScene)
        .Method("OpenStoreScene", &Loader::OpenStoreScene)
        .Method("ReloadScene", &Loader::ReloadScene)
        .Method("LoadNextScene", &Loader::LoadNextScene)
        .Check(&Loader::CheckContent)
        .Order(PersistentOrder);
}

}  // namespace game
