#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/math/types.h"

namespace engine {

// The six planes of what a camera sees, taken from its view-projection matrix, inside facing.
// Testing a box against them is conservative: a box near a corner of the view may be kept
// although it lies outside, never the other way round.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Whether any of the box from `min` to `max`, in the space `model` takes to the world, may
    // be in view.
    bool MayContain(const Vector3& min, const Vector3& max, const glm::mat4& model) const;

  private:
    // (a, b, c, d): a point p is inside where a p.x + b p.y + c p.z + d >= 0.
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
