#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Bobs its object along a line through its parent's origin on game time. The end-level panel's
// multiplier needle is one: the panel sets `pause` to stop it where it points.
class Yoyo : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Yoyo>& type);

    float MaxRange = 7.0f;
    // Radians per second.
    float speed = 0.0f;
    // Direction of travel in the parent's space; its length scales the travel too.
    engine::Vector3 axis{0.0f};
    bool pause = false;

    void Update() override;

  private:
    float range = 0.0f;
};

}  // namespace game
