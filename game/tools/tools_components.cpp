#include "game/tools/tools_components.h"

#include "engine/reflect/component_registry.h"
#include "game/tools/destroy_on_trigger.h"
#include "game/tools/get_mesh_renderer.h"
#include "game/tools/icon_maker.h"

namespace game {

using engine::ComponentRegistry;

void RegisterToolsComponents() {
    ComponentRegistry::Register<DestroyOnTrigger>("DestroyOnTrigger");
    ComponentRegistry::Register<IconMaker>("IconMaker");
    ComponentRegistry::Register<GetMeshRenderer>("GetMeshRenderer");
}

}  // namespace game
