/*
 * Lets one contact through: the flag is set before the manager is called, so later cakes and the
 * player cannot start the pay-out again.
 */
#include "game/score/start_score_board.h"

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

}  // namespace game
