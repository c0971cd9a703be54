#pragma once

#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"

namespace game {

// Swings its object about local z to one side with a bounce, back, to the other side and back,
// every 2 s, for as long as the object lives.
class Hammer : public engine::Behaviour {
  public:
    // Seconds of one swing cycle, for whoever has to time a pass under the head.
    float CycleSeconds() const { return seq.CycleDuration(); }

    void Start() override;

  private:
    engine::TweenSequence seq;
};

}  // namespace game
