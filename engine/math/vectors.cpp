/*
 * Blends vectors and colours with the factor held to 0..1, and steps a point toward a target
 * without passing it.
 */
#include "engine/math/vectors.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Vector3 Vectors::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 Vectors::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // A vector this short has no usable direction to divide out, so the blend is straight.
    if (lengthA < 1e-6f || lengthB < 1e-6f) {
        return Lerp(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosAngle = Mathf::Clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Length blends apart from direction: lengths 2 and 4 at right angles, with t = 0.5, give
    // length 3 at 45 degrees.
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Nearly parallel directions give no reliable cross product to turn about.
    if (angle < 1e-5f) {
        return glm::normalize(Lerp(from, to, t)) * length;
    }
    Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis is as short as any other.
        axis = glm::cross(from, std::fabs(from.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    const Quaternion turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * from) * length;
}

Vector3 Vectors::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, where the division below would otherwise
    // be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Color Vectors::Lerp(const Color& a, const Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace engine
