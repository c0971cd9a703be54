/*
 * Applies a change below a transform: Clear reaches the direct children only, SetLayerRecursively
 * the whole tree.
 */
#include "game/tools/my_extensions.h"

#include "engine/core/world.h"

namespace game {

engine::Transform* MyExtensions::Clear(engine::Transform* transform) {
    for (int i = 0; i < transform->childCount(); ++i) {
        // Counting upwards relies on destruction being deferred; immediate removal would shift the
        // children and skip some.
        engine::World::Current().Destroy(transform->GetChild(i)->gameObject());
    }
    return transform;
}

void MyExtensions::SetLayerRecursively(engine::Transform* transform, int layer) {
    transform->gameObject()->layer = layer;
    for (int i = 0; i < transform->childCount(); ++i) {
        SetLayerRecursively(transform->GetChild(i), layer);
    }
}

}  // namespace game
