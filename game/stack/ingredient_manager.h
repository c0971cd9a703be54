#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "game/singleton.h"
#include "game/stack/stack_types.h"

namespace game {

// Which decoration template each ingredient puts on a cake; entry i of the two lists belong
// together.
class IngredientManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<IngredientManager>& type);

    inline static Singleton<IngredientManager> instace;

    std::vector<IngredientsType> ingredientsType;
    std::vector<engine::TemplateRef> ingredientsPrefab;

    // The template for the first entry of `type`; nullptr when the type has none or the template
    // list is too short.
    const engine::TemplateRef* GetPrefab(IngredientsType type) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
