#include "game/stack/ingredient_manager.h"

#include <algorithm>

#include "engine/reflect/component_builder.h"
#include "game/execution_order.h"

namespace game {

void IngredientManager::Awake() {
    instace.Claim(*this);
}

void IngredientManager::OnDestroy() {
    instace.Release(*this);
}

const engine::TemplateRef* IngredientManager::GetPrefab(IngredientsType type) const {
    const auto it = std::find(ingredientsType.begin(), ingredientsType.end(), type);
    if (it == ingredientsType.end()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(it - ingredientsType.begin());
    // Points into the list itself, so it is valid only until the list is resized.
    return index < ingredientsPrefab.size() ? &ingredientsPrefab[index] : nullptr;
}

void IngredientManager::Describe(engine::ComponentBuilder<IngredientManager>& type) {
    type.Field("ingredientsType", &IngredientManager::ingredientsType)
        .Field("ingredientsPrefab", &IngredientManager::ingredientsPrefab)
        .Order(StackManagerOrder);
}

}  // namespace game
