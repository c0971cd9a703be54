/*
 * Composes a transform's world placement by starting from its local scale, turn and position, then
 * applying those of each ancestor up to the root.
 */
#include "engine/physics/world_placement.h"

#include "engine/core/transform.h"

namespace engine {

WorldPlacement WorldPlacement::Of(const Transform& transform) {
    WorldPlacement p;
    const glm::mat3 turn = glm::mat3_cast(transform.localRotation());
    const Vector3 scale = transform.localScale();
    // Scaling the columns applies the scale before the turn.
    p.linear = glm::mat3(turn[0] * scale.x, turn[1] * scale.y, turn[2] * scale.z);
    p.translation = transform.localPosition();
    p.lossyScale = scale;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        const glm::mat3 parentTurn = glm::mat3_cast(t->localRotation());
        const Vector3 parentScale = t->localScale();
        // Scaling the rows of the child's placement is applying the parent's scale to it.
        for (int column = 0; column < 3; ++column) {
            p.linear[column] = parentTurn * (parentScale * p.linear[column]);
        }
        // A child at x 1 under an unturned parent of scale 2 at x 10 lands at 12.
        p.translation = parentTurn * (parentScale * p.translation) + t->localPosition();
        p.lossyScale *= parentScale;
    }
    return p;
}

}  // namespace engine
