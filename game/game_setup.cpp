#include "game/game_setup.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/runtime/engine.h"
#include "game/game_components.h"

namespace game {

engine::Result<std::unique_ptr<engine::AssetDatabase>> SetUpGame(engine::Engine& engine,
                                                                 const std::string& contentDir) {
    RegisterGameComponents();
    engine::Result<std::unique_ptr<engine::AssetDatabase>> assets =
        engine::AssetDatabase::Open(contentDir);
    if (!assets) {
        return assets;
    }
    (*assets)->ApplyProject(engine);
    if (engine::Status valid = (*assets)->ValidateAll(engine); !valid) {
        return engine::Fail(valid.error());
    }
    engine.SetSceneSource(std::make_unique<engine::ContentSceneSource>(**assets));
    return assets;
}

}  // namespace game
