#pragma once

#include "engine/math/types.h"

namespace engine {

// Orientation helpers. Euler angles are degrees applied Z first, then X, then Y (all about the
// fixed parent axes), and read back with each component in [0, 360).
class Rotation {
  public:
    static Quaternion Euler(const Vector3& degrees);
    static Vector3 ToEuler(const Quaternion& q);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The orientation whose forward (+Z) is `forward` and whose up is as close to `up` as it can
    // be.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine
