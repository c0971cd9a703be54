#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"
#include "game/stack/stack_types.h"

namespace game {

// A rolling conveyor that sells each accepted cake: the cake leaves the stack sideways and its
// wealth counts into the level's sold value. No coins are paid here.
class SellGate : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<SellGate>& type);

    int collideWith = 0;
    // Left unset, sold cakes stay where they left the stack until they are destroyed.
    Direction direction = static_cast<Direction>(0);
    engine::Ref<engine::MeshRenderer> rollingObject;
    // Texture repeats per second.
    float rollingSpeed = 1.5f;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
