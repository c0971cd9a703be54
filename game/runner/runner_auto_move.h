#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Moves the stack's container forward along its own axis; after a knock-back the speed climbs
// back to where it started within about a second.
class RunnerAutoMove : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<RunnerAutoMove>& type);

    float speed = 20.0f;
    float postLevelSpeed = 10.0f;

    void Start() override;
    void Update() override;

  private:
    float originalSpeed = 0.0f;
};

}  // namespace game
