#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/stack/stack_types.h"

namespace game {

// Turns each accepted cake into its next tier, provided it carries every prerequisite.
class TransformGate : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<TransformGate>& type);

    int collideWith = 0;
    std::vector<IngredientsType> prerequisitesIngredientsType;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
