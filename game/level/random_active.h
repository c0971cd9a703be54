#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Shows one of its children, picked at random each time the level loads, once the player has
// reached the level from which obstacles vary; before that the scene's own choice stands.
class RandomActive : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace game
