#include "game/level/ingredient_generator.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void IngredientGenerator::OnTriggerEnter(engine::Collider& other) {
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->AddIngredientLayer(ingredientTypes, canBeRepetitive, 0.0f);
    }
}

void IngredientGenerator::Describe(engine::ComponentBuilder<IngredientGenerator>& type) {
    type.Field("ingredientTypes", &IngredientGenerator::ingredientTypes)
        .Field("canBeRepetitive", &IngredientGenerator::canBeRepetitive)
        .Field("collideWith", &IngredientGenerator::collideWith);
}

}  // namespace game
