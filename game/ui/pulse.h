#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Grows its object to `scale` and back, forever, to draw the eye to a call to act (the start
// panel's hand). The tween dies with the object.
class Pulse : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Pulse>& type);

    float scale = 1.15f;
    // One way, out or back.
    float duration = 0.45f;

    void Start() override;
};

}  // namespace game
