#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"

namespace game {

// What the moving obstacles that travel out along an axis and slam back share: the designed
// travel, the impact effect and the looping sequence that drives them. Each kind builds its own
// sequence in Start.
class Slammer : public engine::Behaviour {
  public:
    // The fields every kind shares, for each kind's own Describe.
    static void Describe(engine::ComponentBuilder<Slammer>& type);

    // Each end of the travel lies this many axis lengths from the local origin.
    float MaxRange = 1.0f;
    // Pace factor: every step lasts a constant divided by it, so it must be above 0.
    float speed = 0.0f;
    // Direction of travel in the parent's space.
    engine::Vector3 axis{0.0f};
    // Played at the end of each slam when set.
    engine::Ref<engine::ParticleSystem> hitVFX;

    // Seconds of one cycle of the built sequence, for whoever has to time a pass by it.
    float CycleSeconds() const { return seq.CycleDuration(); }

  protected:
    void PlayHit();

    engine::TweenSequence seq;
};

}  // namespace game
