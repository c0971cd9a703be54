#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// The trigger where the end of the level begins: the first cake or the runner through it fixes
// the level's income and turns the run into the pay-out.
class StartScoreBoard : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<StartScoreBoard>& type);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool firstHit = false;
};

}  // namespace game
