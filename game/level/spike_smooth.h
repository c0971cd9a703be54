#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// A one-shot trap: the first cake that reaches it is destroyed, the spike flattens, and the
// whole stack is knocked back. Afterwards it lies flat and inert for the rest of the level.
class SpikeSmooth : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<SpikeSmooth>& type);

    // The part that flattens when the spike is hit.
    engine::Ref<engine::GameObject> smoothPart;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace game
