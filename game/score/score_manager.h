#pragma once

#include "engine/core/component.h"

namespace game {

// Names the root of the end stretch in the level's content; it has no behaviour.
class ScoreManager : public engine::Component {};

}  // namespace game
