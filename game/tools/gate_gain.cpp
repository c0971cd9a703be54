#include "game/tools/gate_gain.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "game/level/cream_machine.h"
#include "game/level/enable_next_layer_gate.h"
#include "game/level/ingredient_generator.h"
#include "game/level/random_ingredient_generator.h"
#include "game/level/transform_gate.h"
#include "game/stack/base_collectable.h"
#include "game/stack/collectable_layer.h"
#include "game/stack/version.h"
#include "game/state/constant_params.h"

namespace game {

namespace {

bool TakesStackedCakes(int collideWith) {
    const int layer = engine::LayerMask::NameToLayer(ConstantParams::CollectedCollectableLayer);
    return layer >= 0 && layer <= 31 &&
           static_cast<std::uint32_t>(collideWith) == (std::uint32_t{1} << layer);
}

float IngredientGain(const BaseCollectable& cake, const std::vector<IngredientsType>& types,
                     bool canBeRepetitive) {
    const std::vector<IngredientsType>& added = cake.AddedIngredients();
    for (const IngredientsType type : types) {
        if (canBeRepetitive || std::find(added.begin(), added.end(), type) == added.end()) {
            return static_cast<float>(BaseCollectable::WealthOf(type));
        }
    }
    return 0.0f;
}

// The grade of the layer a gate would show next: the first hidden one, or (for a transformation)
// the one after the first showing; 0 when there is none.
float LayerGrade(const BaseCollectable& cake, bool afterShowing) {
    const Version* version = cake.CurrentVersion();
    if (version == nullptr) {
        return 0.0f;
    }
    const engine::Transform* root = version->transform();
    for (int i = 0; i < root->childCount(); ++i) {
        const bool showing = root->GetChild(i)->gameObject()->activeInHierarchy();
        const int pick = afterShowing ? i + 1 : i;
        if (showing == afterShowing && pick < root->childCount()) {
            const auto* grade = root->GetChild(pick)->GetComponent<CollectableLayer>();
            return grade != nullptr ? static_cast<float>(grade->wealth) : 0.0f;
        }
    }
    return 0.0f;
}

}  // namespace

float GateGain(const engine::Component& gate, const BaseCollectable* cake) {
    if (gate.IsA<CreamMachine>()) {
        return cake != nullptr
                   ? static_cast<float>(BaseCollectable::WealthOf(IngredientsType::Cream))
                   : 0.0f;
    }
    const bool asked = cake != nullptr;
    if (const auto* g = gate.As<IngredientGenerator>()) {
        return TakesStackedCakes(g->collideWith)
                   ? (asked ? IngredientGain(*cake, g->ingredientTypes, g->canBeRepetitive) : 0.0f)
                   : -1.0f;
    }
    if (const auto* g = gate.As<RandomIngredientGenerator>()) {
        return TakesStackedCakes(g->collideWith)
                   ? (asked ? IngredientGain(*cake, {g->SelectedIngredient()}, g->canBeRepetitive)
                            : 0.0f)
                   : -1.0f;
    }
    if (const auto* g = gate.As<EnableNextLayerGate>()) {
        return TakesStackedCakes(g->collideWith) ? (asked ? LayerGrade(*cake, false) : 0.0f)
                                                 : -1.0f;
    }
    if (const auto* g = gate.As<TransformGate>()) {
        if (!TakesStackedCakes(g->collideWith)) {
            return -1.0f;
        }
        return asked && cake->IsQualifiedForTransformation(g->prerequisitesIngredientsType)
                   ? LayerGrade(*cake, true)
                   : 0.0f;
    }
    return -1.0f;
}

}  // namespace game
