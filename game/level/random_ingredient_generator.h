#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/particle_system.h"
#include "game/stack/stack_types.h"

namespace game {

// Draws one of its ingredients when the level loads, shows it on the gate, and gives it to each
// cake it accepts; every cake of a run meets the same ingredient here.
class RandomIngredientGenerator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<RandomIngredientGenerator>& type);

    std::vector<IngredientsType> ingredientTypes;
    // Parallel to `ingredientTypes`: what the gate shows for each candidate.
    std::vector<engine::Ref<engine::ParticleSystem>> ingredientParticels;
    std::vector<engine::Ref<engine::GameObject>> ingredientObjects;
    bool canBeRepetitive = false;
    int collideWith = 0;

    IngredientsType SelectedIngredient() const { return selectedIngredients; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void ShowDecoration(int index);

    IngredientsType selectedIngredients = IngredientsType::Cream;
};

}  // namespace game
