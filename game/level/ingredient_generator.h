#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/stack/stack_types.h"

namespace game {

// Adds one ingredient to each cake it accepts: the first of its list the cake may still take.
class IngredientGenerator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<IngredientGenerator>& type);

    std::vector<IngredientsType> ingredientTypes;
    bool canBeRepetitive = false;
    // One bit per layer; exactly one must be set for the gate to accept anything.
    int collideWith = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
