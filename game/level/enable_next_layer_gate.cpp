#include "game/level/enable_next_layer_gate.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void EnableNextLayerGate::OnTriggerEnter(engine::Collider& other) {
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->EnableNextLayer(clearExtraAddings);
    }
}

void EnableNextLayerGate::Describe(engine::ComponentBuilder<EnableNextLayerGate>& type) {
    type.Field("collideWith", &EnableNextLayerGate::collideWith)
        .Field("clearExtraAddings", &EnableNextLayerGate::clearExtraAddings);
}

}  // namespace game
