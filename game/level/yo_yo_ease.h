#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game {

// Moves its object out to a local position and back, forever, with pauses at both ends; the
// eased counterpart of Yoyo for props that should linger at the ends of their travel.
class YoYoEase : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<YoYoEase>& type);

    // A designer who picks no ease gets the tween library's own.
    engine::Ease easeType = engine::DefaultEase;
    // The far local position; the near one is the parent's origin.
    engine::Vector3 axis{0.0f};
    float duration = 0.0f;
    float startDelay = 0.0f;
    float endDelay = 0.0f;

    void Start() override;

  private:
    engine::TweenSequence seq;
};

}  // namespace game
