#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Walks its object round in small steps, one per frame. The steps add up rather than place the
// object on a fixed circle, so the circle's size follows the frame rate (about range / (speed x
// dt)); props were tuned for that look at 60 frames per second.
class Circulator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Circulator>& type);

    float range = 0.1f;
    // Radians per second.
    float speed = 10.0f;

    void Update() override;

  private:
    float timeCounter = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
};

}  // namespace game
