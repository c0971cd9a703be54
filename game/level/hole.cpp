#include "game/level/hole.h"

#include "game/level/obstacle_kind.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/stack/base_collectable.h"
#include "game/state/constant_params.h"

namespace game {

void Hole::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ConstantParams::CollectableTag)) {
        return;
    }
    if (BaseCollectable* cake = other.gameObject()->GetComponent<BaseCollectable>()) {
        cake->FallDown(ObstacleKind(*this));
    }
}

}  // namespace game
