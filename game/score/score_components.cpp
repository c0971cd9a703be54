/*
 * Makes the score components known to content: each type's name, the fields content may set and
 * the components it needs beside it. Some fields also name a check function for their value. State
 * entries are registered apart from the designer-set fields.
 */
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
#include "game/tools/content_checks.h"

namespace game {

using engine::ComponentRegistry;
using engine::Fail;
using engine::LoadContext;
using engine::Status;

namespace {

// An empty path is refused before the loader is asked about the template's root. The text given to
// Fail names what was expected, not what went wrong.
Status CheckScoreBlock(const engine::TemplateRef& block, LoadContext& context) {
    if (block.empty()) {
        return Fail("the path of a score block template");
    }
    return context.CheckTemplateRoot(block.path, "ScoreTowerBlock");
}

}  // namespace

void RegisterScoreComponents() {
    ComponentRegistry::Register<StartScoreBoard>("StartScoreBoard").Requires({"BoxCollider"});
    // ScoreBox disables its BoxCollider without a null test, so this requirement is what that call
    // relies on.
    ComponentRegistry::Register<ScoreBox>("ScoreBox")
        .Field("wealth", &ScoreBox::wealth)
        .Requires({"BoxCollider"});
    // Needs no collider, since it handles no trigger itself: its lid closes when other code calls
    // CloseLid.
    ComponentRegistry::Register<CakeStand>("CakeStand");
    ComponentRegistry::Register<StopCamera>("StopCamera").Requires({"BoxCollider"});
    ComponentRegistry::Register<MainContainerStop>("MainContainerStop").Requires({"BoxCollider"});
    // `cameraPos` is the point whose height CameraFollow climbs to; left unset, the camera holds
    // its height.
    ComponentRegistry::Register<ScoreTowerIndicator>("ScoreTowerIndicator")
        .Field("cameraPos", &ScoreTowerIndicator::cameraPos)
        .Requires({"BoxCollider"});
    ComponentRegistry::Register<LastScoreObject>("LastScoreObject");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");
    // Both palettes go through the same CheckPalette, while `scoreBlock` has the check defined
    // above.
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
