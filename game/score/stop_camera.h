#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Where the camera stops travelling with the runner, so that it ends facing the tower.
class StopCamera : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<StopCamera>& type);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
