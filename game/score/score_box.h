#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

namespace game {

// A box of the score board: it takes the first cake of the stack that reaches it, throws it
// aside onto its stand and pays the cake's wealth plus its own bonus.
class ScoreBox : public engine::Behaviour {
  public:
    int wealth = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
