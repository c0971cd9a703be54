#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Where the runner stops at the tower and the camera starts to rise.
class MainContainerStop : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<MainContainerStop>& type);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
