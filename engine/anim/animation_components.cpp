#include "engine/anim/animation_components.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/reflect/component_registry.h"

namespace engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Animation>("Animation");
}

}  // namespace engine
