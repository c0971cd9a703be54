#include "game/game_setup.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/render/render_assets.h"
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
    // The check read every picture file; their pixels are decoded together, before the first
    // frame, so that one that does not decode stops the start-up as any bad content does.
    if (engine::RenderAssets* render = engine.Service<engine::RenderAssets>()) {
        if (engine::Status decoded = render->DecodeChecked(); !decoded) {
            return engine::Fail(decoded.error());
        }
    }
    engine.SetSceneSource(std::make_unique<engine::ContentSceneSource>(**assets));
    return assets;
}

}  // namespace game
