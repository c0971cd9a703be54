#include "game/level/env_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "game/state/game_manager.h"
#include "game/tools/content_checks.h"

namespace game {

void EnvManager::Start() {
    const GameManager* manager = GameManager::instance.Get();
    const int level = manager != nullptr ? manager->CurrentLevel() : 1;
    // Levels below 1 (none are stored) count as the first theme.
    const int group = level > 0 ? level / LevelsPerTheme : 0;
    // Content that names no palette keeps the scene's own look (a palette it names is never
    // empty: loading checks that).
    engine::RenderAssets* assets = engine::World::CurrentService<engine::RenderAssets>();
    if (assets != nullptr && !roadTextures.empty()) {
        const engine::TexturePath& texture =
            roadTextures[static_cast<std::size_t>(group) % roadTextures.size()];
        for (const engine::MaterialPath* road :
             {&roadMaterial, &smallRoadMaterial, &miniRoadMaterial}) {
            if (road->path.empty()) {
                continue;
            }
            if (const auto material = assets->FindMaterial(road->path)) {
                material->mainTexture = texture.path;
            }
        }
    }
    const auto& keys = backgroundColors.colorKeys;
    if (engine::Camera* camera = engine::Camera::main(engine::World::Current());
        camera != nullptr && !keys.empty()) {
        camera->backgroundColor = keys[static_cast<std::size_t>(group) % keys.size()].color;
    }
}

void EnvManager::Describe(engine::ComponentBuilder<EnvManager>& type) {
    type.Field("roadMaterial", &EnvManager::roadMaterial)
        .Field("smallRoadMaterial", &EnvManager::smallRoadMaterial)
        .Field("miniRoadMaterial", &EnvManager::miniRoadMaterial)
        .Field("roadTextures", &EnvManager::roadTextures, CheckTextureList)
        .Field("backgroundColors", &EnvManager::backgroundColors, CheckPalette);
}

}  // namespace game
