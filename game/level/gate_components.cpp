#include "game/level/gate_components.h"

#include "engine/reflect/component_registry.h"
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
    ComponentRegistry::Register<IngredientGenerator>("IngredientGenerator");
    ComponentRegistry::Register<RandomIngredientGenerator>("RandomIngredientGenerator");
    ComponentRegistry::Register<CreamMachine>("CreamMachine");
    ComponentRegistry::Register<EnableNextLayerGate>("EnableNextLayerGate");
    ComponentRegistry::Register<TransformGate>("TransformGate");
    ComponentRegistry::Register<Gate>("Gate");
    ComponentRegistry::Register<SellGate>("SellGate");
}

}  // namespace game
