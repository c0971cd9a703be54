#include "engine/reflect/core_components.h"

#include "engine/reflect/component_registry.h"

namespace engine {

// Core's own types sit below reflect and cannot name its builder, so they register here rather
// than describe themselves beside their class. Transform has no fields: content places an object
// by its own position, rotation and scale keys.
void RegisterCoreComponents() {
    ComponentRegistry::Register<Transform>("Transform");
}

}  // namespace engine
