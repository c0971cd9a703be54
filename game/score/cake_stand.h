#pragma once

#include "engine/core/behaviour.h"

namespace game {

// The lid of a stand beside the score boxes: a cake that slides onto it closes it.
class CakeStand : public engine::Behaviour {
  public:
    void CloseLid();
};

}  // namespace game
