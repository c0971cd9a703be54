/*
 * Passes the entering collider through the shared gate filter first, and asks the cake about its
 * prerequisites only if the filter returned one.
 */
#include "game/level/transform_gate.h"

#include "engine/physics/collider.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void TransformGate::OnTriggerEnter(engine::Collider& other) {
    BaseCollectable* cake = AcceptedCake(other, collideWith);
    if (cake != nullptr && cake->IsQualifiedForTransformation(prerequisitesIngredientsType)) {
        cake->DoTransformation();
    }
}

}  // namespace game
