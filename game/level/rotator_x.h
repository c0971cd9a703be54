#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Spins its object about a chosen local axis at a speed, and optionally a direction, drawn once
// when it is made, so that a row of identical props does not turn as one.
class RotatorX : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<RotatorX>& type);

    // Degrees per second.
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    engine::Vector3 axis{0.0f};
    bool randomizeDirection = false;

    void Awake() override;
    void Update() override;

  private:
    float speed = 0.0f;
    std::int32_t sign = 1;
};

}  // namespace game
