#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// What to call the obstacle whose trigger `taker` took a cake: the registered type of the hammer
// or press that carries it (the barrier on a hammer's head is the hammer), else the taker's own
// ("Obstacle", "Hole", "SpikeSmooth").
std::string ObstacleKind(const engine::Component& taker);

}  // namespace game
