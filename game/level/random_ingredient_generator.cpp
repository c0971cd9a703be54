#include "game/level/random_ingredient_generator.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/random_generator.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void RandomIngredientGenerator::Awake() {
    if (ingredientTypes.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(ingredientTypes.size()));
    selectedIngredients = ingredientTypes[static_cast<std::size_t>(index)];
    ShowDecoration(index);
}

void RandomIngredientGenerator::ShowDecoration(int index) {
    // Whatever the scene left active goes, so the gate never shows two ingredients.
    for (const auto& particles : ingredientParticels) {
        if (particles) {
            particles->gameObject()->SetActive(false);
        }
    }
    for (const auto& object : ingredientObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    // A draw of 2 shows particles 2 and object 2. Either list may be shorter or hold an empty
    // reference, and then that decoration is left out.
    const auto i = static_cast<std::size_t>(index);
    if (i < ingredientParticels.size() && ingredientParticels[i]) {
        ingredientParticels[i]->gameObject()->SetActive(true);
    }
    if (i < ingredientObjects.size() && ingredientObjects[i]) {
        ingredientObjects[i]->SetActive(true);
    }
}

void RandomIngredientGenerator::OnTriggerEnter(engine::Collider& other) {
    // With an empty list Awake drew nothing, so there is no selected ingredient to offer.
    if (ingredientTypes.empty()) {
        return;
    }
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->AddIngredientLayer(selectedIngredients, canBeRepetitive, 0.0f);
    }
}

void RandomIngredientGenerator::Describe(
    engine::ComponentBuilder<RandomIngredientGenerator>& type) {
    type.Field("ingredientTypes", &RandomIngredientGenerator::ingredientTypes)
        .Field("ingredientParticels", &RandomIngredientGenerator::ingredientParticels)
        .Field("ingredientObjects", &RandomIngredientGenerator::ingredientObjects)
        .Field("canBeRepetitive", &RandomIngredientGenerator::canBeRepetitive)
        .Field("collideWith", &RandomIngredientGenerator::collideWith);
}

}  // namespace game
