#include "game/score/score_components.h"

#include <string>

#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "game/score/cake_stand.h"
#include "game/score/last_score_object.h"
#include "game/score/main_container_stop.h"
#include "game/score/score_box.h"
#include "game/score/score_manager.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_generator.h"
#include "game/score/score_tower_indicator.h"
#include "game/score/start_score_board.h"
#include "game/score/stop_camera.h"

namespace game {

using engine::ComponentRegistry;
using engine::Fail;
using engine::LoadContext;
using engine::Status;

namespace {

Status CheckScoreBlock(const engine::TemplateRef& block, LoadContext& context) {
    if (block.empty()) {
        return Fail("the path of a score block template");
    }
    return context.CheckTemplateRoot(block.path, "ScoreTowerBlock");
}

// The palettes are read by key index: an empty one has no colour to give.
Status CheckPalette(const engine::Gradient& palette, LoadContext&) {
    if (palette.colorKeys.empty()) {
        return Fail("a gradient with at least one colour key");
    }
    return {};
}

}  // namespace

void RegisterScoreComponents() {
    ComponentRegistry::Register<StartScoreBoard>("StartScoreBoard").Requires({"BoxCollider"});
    ComponentRegistry::Register<ScoreBox>("ScoreBox")
        .Field("wealth", &ScoreBox::wealth)
        .Requires({"BoxCollider"});
    ComponentRegistry::Register<CakeStand>("CakeStand");
    ComponentRegistry::Register<StopCamera>("StopCamera").Requires({"BoxCollider"});
    ComponentRegistry::Register<MainContainerStop>("MainContainerStop").Requires({"BoxCollider"});
    ComponentRegistry::Register<ScoreTowerIndicator>("ScoreTowerIndicator")
        .Field("cameraPos", &ScoreTowerIndicator::cameraPos)
        .Requires({"BoxCollider"});
    ComponentRegistry::Register<LastScoreObject>("LastScoreObject");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");
    ComponentRegistry::Register<ScoreTowerGenerator>("ScoreTowerGenerator")
        .Field("scoreBlock", &ScoreTowerGenerator::scoreBlock, CheckScoreBlock)
        .Field("evenBoxColors", &ScoreTowerGenerator::evenBoxColors, CheckPalette)
        .Field("oddBoxColors", &ScoreTowerGenerator::oddBoxColors, CheckPalette)
        .State("lastBlock", &ScoreTowerGenerator::lastBlock);
    ComponentRegistry::Register<ScoreTowerBlock>("ScoreTowerBlock")
        .Field("highScoreText", &ScoreTowerBlock::highScoreText)
        .Field("playSFX", &ScoreTowerBlock::playSFX)
        .Field("originalColor", &ScoreTowerBlock::originalColor)
        .State("isHighScore", &ScoreTowerBlock::isHighScore)
        .Requires({"MeshRenderer", "BoxCollider"});
}

}  // namespace game
