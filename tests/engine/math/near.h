#pragma once

// Tolerant comparisons for vectors and rotations, with a readable message on failure.

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace ls {

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

/// Same rotation, whatever the quaternions' signs.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 1e-2f) {
    float angle = Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace ls
