#pragma once

#include "engine/core/behaviour.h"

namespace game {

// The store's camera rig: the main camera hangs under this object, so turning it turns the view
// to a bought item as it grows in. One per store scene.
class LookatManager : public engine::Behaviour {
  public:
    inline static engine::Ref<LookatManager> instance;

    void Awake() override;
};

}  // namespace game
