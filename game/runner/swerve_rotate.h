#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

class SwerveInput;

// Turns its object about the vertical axis with the drag, within [minRange, maxRage] degrees.
class SwerveRotate : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<SwerveRotate>& type);

    float maxRage = 220.0f;
    float minRange = 95.0f;
    float swerveSpeed = 10.0f;
    bool reverseMove = true;

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<SwerveInput> swerveInput;
    float swerveAmount = 0.0f;
};

}  // namespace game
