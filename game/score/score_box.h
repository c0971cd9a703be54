#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// A box of the score board: it takes the first cake of the stack that reaches it, throws it
// aside onto its stand and pays the cake's wealth plus its own bonus.
class ScoreBox : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ScoreBox>& type);

    int wealth = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
