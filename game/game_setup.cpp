#include "game/game_setup.h"

#include <string_view>

#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/render/render_assets.h"
#include "engine/runtime/engine.h"
#include "game/game_components.h"

namespace game {
namespace {

// Every scene and template, then every picture the check read, decoded together before the
// first frame, so that one that does not decode stops the start-up as any bad content does.
engine::Status CheckWhole(engine::Engine& engine, engine::AssetDatabase& assets) {
    if (engine::Status valid = assets.ValidateAll(engine); !valid) {
        return valid;
    }
    // The check read every picture file; their pixels are decoded together, before the first
    // frame, so that one that does not decode stops the start-up as any bad content does. The
    // shop's and store's icons are only drawn on their cards, which no first frame shows: their
    // pixels (256² each, 18 MB in all) wait until a card is drawn, and a run that never opens
    // the shop or the store never holds them.
    static constexpr std::string_view kDrawnLater[] = {"Textures/Icons/"};
    if (engine::RenderAssets* render = engine.Service<engine::RenderAssets>()) {
        return render->DecodeChecked(kDrawnLater);
    }
    return {};
}

}  // namespace

engine::Result<std::unique_ptr<engine::AssetDatabase>> SetUpGame(engine::Engine& engine,
                                                                 const std::string& contentDir) {
    RegisterGameComponents();
    engine::Result<std::unique_ptr<engine::AssetDatabase>> assets =
        engine::AssetDatabase::Open(contentDir);
    if (!assets) {
        return assets;
    }
    (*assets)->ApplyProject(engine);
    // From the check on, what game code loads comes from this content; content that does not
    // start leaves the world none.
    engine.Provide<engine::ContentFolder>(assets->get());
    if (engine::Status checked = CheckWhole(engine, **assets); !checked) {
        engine.Provide<engine::ContentFolder>(nullptr);
        return engine::Fail(checked.error());
    }
    engine.SetSceneSource(std::make_unique<engine::ContentSceneSource>(**assets));
    return assets;
}

}  // namespace game
