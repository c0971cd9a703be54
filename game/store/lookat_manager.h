#pragma once

#include "engine/core/behaviour.h"
#include "game/singleton.h"

namespace game {

// The store's camera rig: the main camera hangs under this object, so turning it turns the view
// to a bought item as it grows in. One per store scene.
class LookatManager : public engine::Behaviour {
  public:
    inline static Singleton<LookatManager> instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
