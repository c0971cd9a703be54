#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Destroys every cake that touches it, stacked or loose; the stack releases the cakes behind a
// stacked one.
class Obstacle : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
