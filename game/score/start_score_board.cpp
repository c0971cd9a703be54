#include "game/score/start_score_board.h"

#include "engine/reflect/component_builder.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

void StartScoreBoard::OnTriggerEnter(engine::Collider& other) {
    if (firstHit || !(other.CompareTag(ConstantParams::CollectableTag) ||
                      other.CompareTag(ConstantParams::PlayerTag))) {
        return;
    }
    firstHit = true;
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->StartScoreBoard();
    }
}

void StartScoreBoard::Describe(engine::ComponentBuilder<StartScoreBoard>& type) {
    type.Requires({"BoxCollider"});
}

}  // namespace game
