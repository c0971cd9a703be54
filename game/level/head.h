#pragma once

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"

namespace game {

// Gives its object's animator a speed of its own, so that a crowd of identical heads drifts out
// of step instead of nodding as one.
class Head : public engine::Behaviour {
  public:
    void Awake() override;

  private:
    engine::Ref<engine::Animator> anim;
};

}  // namespace game
