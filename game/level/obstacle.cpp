#include "game/level/obstacle.h"

#include "game/level/obstacle_kind.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/stack/base_collectable.h"
#include "game/state/constant_params.h"

namespace game {

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    // No layer test on purpose: a cake sliding away after a sale is lost here too.
    if (!other.CompareTag(ConstantParams::CollectableTag)) {
        return;
    }
    if (BaseCollectable* cake = other.gameObject()->GetComponent<BaseCollectable>()) {
        cake->ObstacleHit(ObstacleKind(*this));
    }
}

}  // namespace game
