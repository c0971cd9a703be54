#include "game/state/loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random_generator.h"
#include "engine/core/scene_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/state/game_manager.h"
#include "game/state/money.h"
#include "game/state/settings_keys.h"

namespace game {

using engine::PlayerPrefs;
using engine::SceneManager;

void Loader::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    engine::PublisherSdk::Setup();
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

}  // namespace game
