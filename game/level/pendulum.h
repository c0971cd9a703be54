#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Swings its object back and forth on game time, so that equal pendulums anywhere in the level
// swing in step whenever they were made.
class Pendulum : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Pendulum>& type);

    float MaxAngleDeflection = 30.0f;
    // Radians per second.
    float SpeedOfPendulum = 1.0f;
    // How much of the swing goes into each Euler angle.
    engine::Vector3 axis{0.0f};

    void Update() override;

  private:
    float angle = 0.0f;
};

}  // namespace game
