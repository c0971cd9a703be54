#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Moves the stack's container forward along its own axis; after a knock-back the speed climbs
// back to where it started within about a second.
class RunnerAutoMove : public engine::Behaviour {
  public:
    float speed = 20.0f;
    float postLevelSpeed = 10.0f;

    void Start() override;
    void Update() override;

  private:
    float originalSpeed = 0.0f;
};

}  // namespace game
