#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"

namespace game {

// Removes its object at the first 2D contact, whatever touched it.
class DestroyOnTrigger : public engine::Behaviour {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
