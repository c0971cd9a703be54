#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

namespace game {

// The trigger at the end of the track: the runner passing it ends the level for the camera.
class EndLevel : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
