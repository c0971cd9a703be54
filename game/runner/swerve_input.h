#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Turns the horizontal drag of the primary pointer into a per-frame delta in screen pixels.
class SwerveInput : public engine::Behaviour {
  public:
    float MoveX() const { return moveX; }

    void Update() override;

  private:
    float lastXMousePos = 0.0f;
    float moveX = 0.0f;
};

}  // namespace game
