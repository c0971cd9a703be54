#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Spins its object about its own z axis, as wheels and saws lying in the track's plane do.
class Rotator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Rotator>& type);

    // Degrees per second.
    float speed = 0.0f;

    void Update() override;
};

}  // namespace game
