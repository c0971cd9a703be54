/*
 * Binds the gate classes to the names by which content refers to them. Each Register call ties a
 * component type to a string, and each chained Field ties a key to a member pointer. The key is a
 * separate string from the member's C++ name, so renaming a member leaves content alone, while
 * changing a key does not.
 */
#include "game/level/gate_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/asset_path_codecs.h"
#include "game/level/cream_machine.h"
#include "game/level/enable_next_layer_gate.h"
#include "game/level/gate.h"
#include "game/level/ingredient_generator.h"
#include "game/level/random_ingredient_generator.h"
#include "game/level/sell_gate.h"
#include "game/level/transform_gate.h"

namespace game {

using engine::ComponentRegistry;

void RegisterGateComponents() {
    // This generator hands collideWith to AcceptedCake, which wants a mask of exactly one layer: 1
    // << 8 = 256 accepts layer 8 alone.
    ComponentRegistry::Register<IngredientGenerator>("IngredientGenerator")
        .Field("ingredientTypes", &IngredientGenerator::ingredientTypes)
        .Field("canBeRepetitive", &IngredientGenerator::canBeRepetitive)
        .Field("collideWith", &IngredientGenerator::collideWith);
    // The particle and object lists are matched to ingredientTypes by index, so reordering one
    // list in content means reordering the others.
    ComponentRegistry::Register<RandomIngredientGenerator>("RandomIngredientGenerator")
        .Field("ingredientTypes", &RandomIngredientGenerator::ingredientTypes)
        .Field("ingredientParticels", &RandomIngredientGenerator::ingredientParticels)
        .Field("ingredientObjects", &RandomIngredientGenerator::ingredientObjects)
        .Field("canBeRepetitive", &RandomIngredientGenerator::canBeRepetitive)
        .Field("collideWith", &RandomIngredientGenerator::collideWith);
    // There is no collideWith here because the machine filters by tag alone.
    ComponentRegistry::Register<CreamMachine>("CreamMachine")
        .Field("creamParticleMaterial", &CreamMachine::creamParticleMaterial);
    ComponentRegistry::Register<EnableNextLayerGate>("EnableNextLayerGate")
        .Field("collideWith", &EnableNextLayerGate::collideWith)
        .Field("clearExtraAddings", &EnableNextLayerGate::clearExtraAddings);
    ComponentRegistry::Register<TransformGate>("TransformGate")
        .Field("collideWith", &TransformGate::collideWith)
        .Field("prerequisitesIngredientsType", &TransformGate::prerequisitesIngredientsType);
    ComponentRegistry::Register<Gate>("Gate").Field("gateSprite", &Gate::gateSprite);
    ComponentRegistry::Register<SellGate>("SellGate")
        .Field("collideWith", &SellGate::collideWith)
        .Field("direction", &SellGate::direction)
        .Field("rollingObject", &SellGate::rollingObject)
        .Field("rollingSpeed", &SellGate::rollingSpeed);
}

}  // namespace game
