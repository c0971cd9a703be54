#pragma once

#include "engine/core/behaviour.h"

namespace game {

// A gap in the road: every cake that touches it falls through the floor, stacked or loose.
class Hole : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
