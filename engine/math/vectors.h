#pragma once

#include "engine/math/types.h"

namespace engine {

class Vectors {
  public:
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // Turns the direction along the arc between a and b and blends the length linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Color Lerp(const Color& a, const Color& b, float t);
};

}  // namespace engine
