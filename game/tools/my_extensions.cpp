#include "game/tools/my_extensions.h"

#include "engine/core/world.h"

namespace game {

engine::Transform* MyExtensions::Clear(engine::Transform* transform) {
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::World::Current().Destroy(transform->GetChild(i)->gameObject());
    }
    return transform;
}

}  // namespace game
