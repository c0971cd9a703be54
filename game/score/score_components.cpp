#include "game/score/score_components.h"

#include "engine/reflect/component_registry.h"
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

void RegisterScoreComponents() {
    ComponentRegistry::Register<StartScoreBoard>("StartScoreBoard");
    ComponentRegistry::Register<ScoreBox>("ScoreBox");
    ComponentRegistry::Register<CakeStand>("CakeStand");
    ComponentRegistry::Register<StopCamera>("StopCamera");
    ComponentRegistry::Register<MainContainerStop>("MainContainerStop");
    ComponentRegistry::Register<ScoreTowerIndicator>("ScoreTowerIndicator");
    ComponentRegistry::Register<LastScoreObject>("LastScoreObject");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");
    ComponentRegistry::Register<ScoreTowerGenerator>("ScoreTowerGenerator");
    ComponentRegistry::Register<ScoreTowerBlock>("ScoreTowerBlock");
}

}  // namespace game
