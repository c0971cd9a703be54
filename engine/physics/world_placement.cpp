#include "engine/physics/world_placement.h"

#include "engine/core/transform.h"

namespace engine {

WorldPlacement WorldPlacement::Of(const Transform& transform) {
    WorldPlacement p;
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        const glm::mat3 turn = glm::mat3_cast(t->localRotation());
        const Vector3 scale = t->localScale();
        // Scaling the rows of the child's placement is applying the parent's scale to it.
        for (int column = 0; column < 3; ++column) {
            p.linear[column] = turn * (scale * p.linear[column]);
        }
        p.translation = turn * (scale * p.translation) + t->localPosition();
        p.lossyScale *= scale;
    }
    return p;
}

}  // namespace engine
