#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/stack/stack_types.h"

namespace game {

// One layer of a version; its grade is what the cake gains when a gate shows it.
class CollectableLayer : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<CollectableLayer>& type);

    IngredientsValueEnum wealth = IngredientsValueEnum::Common;
};

}  // namespace game
