#include "game/store/store_components.h"

#include "engine/reflect/component_registry.h"
#include "game/store/lookat_manager.h"
#include "game/store/store_manager.h"
#include "game/store/target_object.h"

namespace game {

using engine::ComponentRegistry;

void RegisterStoreComponents() {
    ComponentRegistry::Register<StoreManager>("StoreManager");
    ComponentRegistry::Register<TargetObject>("TargetObject");
    ComponentRegistry::Register<LookatManager>("LookatManager");
}

}  // namespace game
