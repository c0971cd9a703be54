#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

namespace game {

// Where the runner stops at the tower and the camera starts to rise.
class MainContainerStop : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
