#include "game/game_control.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/json_excerpt.h"
#include "engine/runtime/engine.h"
#include "game/runner/runner_auto_move.h"
#include "game/runner/swerve_move.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/state/run_statistics.h"
#include "game/state/scene_names.h"
#include "game/state/settings_keys.h"

namespace game {

engine::Status ChooseLevelToPlay(const engine::AssetDatabase& assets, const std::string& scene) {
    const std::vector<std::string>& scenes = assets.project().scenes;
    const int count = static_cast<int>(scenes.size());
    for (int index = 0; index < count; ++index) {
        if (scenes[static_cast<std::size_t>(index)] == scene &&
            Loader::IsLevelIndex(index, count, Loader::DefaultFirstSceneIndex)) {
            engine::PlayerPrefs::SetInt(SettingsKeys::CurrentSceneIndex, index);
            // The level's own number too, so that what comes with the number (the random
            // groups from level 10 on, the shop's unlocks) is what a player meets there.
            const int number = index - Loader::DefaultFirstSceneIndex + 1;
            if (number <= Loader::DefaultLevelCount) {
                engine::PlayerPrefs::SetInt(SettingsKeys::CurrentLevelNumber, number);
            }
            return {};
        }
    }
    // The build order's level scenes, so that a mistyped name shows what was meant.
    const auto levels =
        scenes.begin() + std::min<std::ptrdiff_t>(Loader::DefaultFirstSceneIndex, count);
    return engine::Fail("cannot load level " + engine::Quoted(scene) + "; the levels are " +
                        CompactNames(std::vector<std::string>(levels, scenes.end())));
}

bool LevelIsOpen() {
    return static_cast<bool>(GameManager::instance);
}

bool TapStartPanel(engine::Engine& engine) {
    const GameManager* manager = GameManager::instance.Get();
    engine::Vector2 centre{0.0f};
    // StartPanelButton also fills in centre, so it must run before the presses below. The null
    // test comes first to guard that call.
    if (manager == nullptr || manager->StartPanelButton(centre) == nullptr) {
        return false;
    }
    // Press and release land on the same point, in this order, to make one complete tap.
    engine.input.ApplyNow({engine::PointerAction::Press, centre});
    engine.input.ApplyNow({engine::PointerAction::Release, centre});
    return true;
}

GameStatus ReadStatus(const engine::World& world) {
    GameStatus status;
    status.sceneIndex = world.ActiveScene().buildIndex;
    // The stored figures, so that a scene without a game manager (the store) reads what the
    // player holds; in a level they are the manager's own, which stores each change at once.
    status.level = engine::PlayerPrefs::GetInt(SettingsKeys::CurrentLevelNumber, 1);
    status.coins = engine::PlayerPrefs::GetInt(SettingsKeys::Coins, 0);
    if (const GameManager* manager = GameManager::instance.Get()) {
        status.level = manager->CurrentLevel();
        status.income = manager->TotalIncome;
    }
    status.highScore = engine::PlayerPrefs::GetInt(SettingsKeys::HighScore, 0);
    if (const auto* runner = world.FindObjectOfType<RunnerAutoMove>()) {
        status.runner = runner->transform()->position();
    }
    if (const auto* hand = world.FindObjectOfType<SwerveMove>()) {
        status.handX = hand->transform()->position().x;
    }
    return status;
}

std::string RunReport(const RunStatistics& statistics, const engine::AssetDatabase& assets) {
    const std::vector<std::string>& scenes = assets.project().scenes;
    const auto index = static_cast<std::size_t>(statistics.sceneIndex());
    // Empty when no level opened in the run.
    const std::string scene = index < scenes.size() ? scenes[index] : "";
    return statistics.Report(scene, engine::PlayerPrefs::GetInt(SettingsKeys::Coins, 0)).dump(2) +
           "\n";
}

}  // namespace game
