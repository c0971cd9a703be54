/*
 * Raises the game manager's endLevel flag when a Player-tagged collider enters; without a manager
 * nothing happens.
 */
#include "game/state/end_level.h"

#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

void EndLevel::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(ConstantParams::PlayerTag) && GameManager::instance) {
        GameManager::instance->endLevel = true;
    }
}

}  // namespace game
