/*
 * Passes clearExtraAddings to each entering cake that AcceptedCake lets through; for other
 * colliders it gives null and nothing happens.
 */
#include "game/level/enable_next_layer_gate.h"

#include "engine/physics/collider.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void EnableNextLayerGate::OnTriggerEnter(engine::Collider& other) {
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->EnableNextLayer(clearExtraAddings);
    }
}

}  // namespace game
