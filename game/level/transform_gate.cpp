#include "game/level/transform_gate.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void TransformGate::OnTriggerEnter(engine::Collider& other) {
    BaseCollectable* cake = AcceptedCake(other, collideWith);
    if (cake != nullptr && cake->IsQualifiedForTransformation(prerequisitesIngredientsType)) {
        cake->DoTransformation();
    }
}

void TransformGate::Describe(engine::ComponentBuilder<TransformGate>& type) {
    type.Field("collideWith", &TransformGate::collideWith)
        .Field("prerequisitesIngredientsType", &TransformGate::prerequisitesIngredientsType);
}

}  // namespace game
