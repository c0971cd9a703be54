#include "engine/math/frustum.h"

#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Each plane is a sum or difference of the matrix's last row and one of the others: a clip
    // space point is inside where -w <= x, y, z <= w.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::MayContain(const Vector3& min, const Vector3& max, const glm::mat4& model) const {
    // The box's world centre and the half extents of the world box around it, so that one
    // point per plane (the corner furthest inside) settles the test.
    const Vector3 centre = Vector3(model * glm::vec4((min + max) * 0.5f, 1.0f));
    const Vector3 half = (max - min) * 0.5f;
    const glm::mat3 linear(model);
    const Vector3 extent =
        glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    for (const glm::vec4& plane : planes_) {
        const Vector3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), extent);
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
