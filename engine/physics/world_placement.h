#pragma once

#include <glm/mat3x3.hpp>

#include "engine/math/types.h"

namespace engine {

class Transform;

// The world placement of a transform as one linear part and a translation, composed from the
// local values of its chain. The physics step reads it for every volume, so it avoids building
// 4x4 matrices level by level.
struct WorldPlacement {
    glm::mat3 linear{1.0f};
    Vector3 translation{0.0f};
    // The product of the local scales up the chain, as Transform::lossyScale.
    Vector3 lossyScale{1.0f};

    static WorldPlacement Of(const Transform& transform);

    Vector3 Point(const Vector3& local) const { return linear * local + translation; }
    // Half the size, in the world, of the axis-aligned box around a local box of half size `half`.
    Vector3 Extent(const Vector3& half) const {
        return glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y +
               glm::abs(linear[2]) * half.z;
    }
};

}  // namespace engine
