#include "game/game_setup.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/core/engine.h"
#include "game/game_components.h"

namespace game {

std::unique_ptr<engine::AssetDatabase> SetUpGame(engine::Engine& engine,
                                                 const std::string& contentDir,
                                                 std::string& error) {
    RegisterGameComponents();
    std::unique_ptr<engine::AssetDatabase> assets = engine::AssetDatabase::Open(contentDir, error);
    if (assets == nullptr) {
        return nullptr;
    }
    assets->ApplyProject(engine);
    error = assets->ValidateAll(engine);
    if (!error.empty()) {
        return nullptr;
    }
    engine.SetSceneSource(std::make_unique<engine::ContentSceneSource>(*assets));
    return assets;
}

}  // namespace game
