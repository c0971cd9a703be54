#pragma once

#include "engine/core/behaviour.h"
#include "game/stack/stack_types.h"

namespace game {

// One layer of a version; its grade is what the cake gains when a gate shows it.
class CollectableLayer : public engine::Behaviour {
  public:
    IngredientsValueEnum wealth = IngredientsValueEnum::Common;
};

}  // namespace game
