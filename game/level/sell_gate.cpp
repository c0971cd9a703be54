#include "game/level/sell_gate.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void SellGate::Update() {
    engine::MeshRenderer* renderer = rollingObject.Get();
    if (renderer == nullptr || renderer->materialCount() == 0) {
        return;
    }
    // Its own copy, so other conveyors sharing the asset keep their own pace.
    engine::Material* material = renderer->material();
    if (material == nullptr) {
        return;
    }
    material->mainTextureOffset.x += rollingSpeed * engine::Time::deltaTime();
}

void SellGate::OnTriggerEnter(engine::Collider& other) {
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->Sell(direction);
    }
}

void SellGate::Describe(engine::ComponentBuilder<SellGate>& type) {
    type.Field("collideWith", &SellGate::collideWith)
        .Field("direction", &SellGate::direction)
        .Field("rollingObject", &SellGate::rollingObject)
        .Field("rollingSpeed", &SellGate::rollingSpeed);
}

}  // namespace game
