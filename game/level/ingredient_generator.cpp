/*
 * Gives an accepted cake the whole ingredient list and the repeat flag, and leaves the choice of
 * layer to AddIngredientLayer.
 */
#include "game/level/ingredient_generator.h"

#include "engine/physics/collider.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void IngredientGenerator::OnTriggerEnter(engine::Collider& other) {
    if (BaseCollectable* cake = AcceptedCake(other, collideWith)) {
        cake->AddIngredientLayer(ingredientTypes, canBeRepetitive, 0.0f);
    }
}

}  // namespace game
