#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

class SwerveInput;

// Slides the hand sideways with the drag, within ±maxRage of the track's middle, and glides it
// back to the middle whenever steering is off.
class SwerveMove : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<SwerveMove>& type);

    float maxRage = 7.0f;
    float swerveSpeed = 10.0f;

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<SwerveInput> swerveInput;
    float swerveAmount = 0.0f;
};

}  // namespace game
