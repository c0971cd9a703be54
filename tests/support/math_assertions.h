#pragma once

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/math/types.h"

namespace testing_support {

// Vectors within `tolerance` of each other, printed as numbers when they are not.
inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected, float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Same orientation, whichever of the two quaternions for it each side holds.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a,
                                               const engine::Quaternion& b,
                                               float degreesApart = 0.01f) {
    const float degrees = engine::Rotation::Angle(a, b);
    if (degrees < degreesApart) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

}  // namespace testing_support
