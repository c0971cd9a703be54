#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/math/types.h"

namespace engine {
class AssetDatabase;
class Engine;
class World;
}  // namespace engine

namespace game {

// What a shell around the game (the executable, a bot, a test) may ask of it, so that it needs
// to know neither scene indexes nor the names of panels.

// Makes `scene` the level the game opens next, as finishing the level before it would; a
// message naming the level scenes there are when the build order holds no such level scene.
engine::Status ChooseLevelToPlay(const engine::AssetDatabase& assets, const std::string& scene);

// Whether the scene that is open is a level (it has a game manager), as against the start-up
// scene or the store.
bool LevelIsOpen();

// Presses and releases the start panel's button in the frame that is running; false when the
// scene has no start panel.
bool TapStartPanel(engine::Engine& engine);

struct GameStatus {
    int sceneIndex = -1;
    int level = 0;
    int coins = 0;
    int income = 0;
    // The stored record; 0 when none was ever set.
    int highScore = 0;
    engine::Vector3 runner{0.0f};
    float handX = 0.0f;
};

GameStatus ReadStatus(const engine::World& world);

class RunStatistics;
// The balance figures of the level played (`--report`) as a JSON text, with the coins held now.
std::string RunReport(const RunStatistics& statistics, const engine::AssetDatabase& assets);

}  // namespace game
