/*
 * Enters Transform in the component registry under the name "Transform".
 */
#include "engine/reflect/core_components.h"

#include "engine/reflect/component_registry.h"

namespace engine {

void RegisterCoreComponents() {
    ComponentRegistry::Register<Transform>("Transform");
}

}  // namespace engine
