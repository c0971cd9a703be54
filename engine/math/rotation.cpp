#include "engine/math/rotation.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Rotation::Euler(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 Rotation::ToEuler(const Quaternion& q) {
    // m[column][row] of R = Ry * Rx * Rz; row 1, column 2 is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so the roll is put to 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Rotation::AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-8f) {
        return Quaternion(1, 0, 0, 0);
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

Quaternion Rotation::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = glm::normalize(from);
    const Vector3 b = glm::normalize(to);
    const float cosAngle = glm::dot(a, b);
    if (cosAngle < -0.999999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) {
            axis = glm::cross(Vector3(0, 1, 0), a);
        }
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

Quaternion Rotation::LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-8f) {
        return Quaternion(1, 0, 0, 0);
    }
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward is parallel to up: the turn from +Z is unique up to roll, take the shortest.
        return FromToRotation(Vector3(0, 0, 1), z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Rotation::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace engine
