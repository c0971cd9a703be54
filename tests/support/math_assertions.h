#pragma once

#include <gtest/gtest.h>

#include "engine/math/rect.h"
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

// Each side of the rectangle within a float's rounding of the expected one.
inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

}  // namespace testing_support
