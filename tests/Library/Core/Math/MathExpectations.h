// Tolerant comparisons of the math types for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Quaternion.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector4.h"

// The tolerance is absolute and applies to each component, not to the length of the difference. A
// gap equal to it passes, so a tolerance of 0 demands equal values.
inline void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Components are compared as they stand, so q and -q count as different although they describe the
// same rotation.
inline void ExpectNear(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f)
{
    ExpectNear(Vector4(actual.x, actual.y, actual.z, actual.w), Vector4(expected.x, expected.y, expected.z, expected.w),
        tolerance);
}

// Count is deduced from both arrays, so arrays of different lengths do not compile. The tolerance
// has no default here; the matrix overloads pass theirs on, and a failure names the element's
// index.
template <size_t Count> void ExpectNear(const float (&actual)[Count], const float (&expected)[Count], float tolerance)
{
    for (size_t i = 0; i < Count; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

inline void ExpectNear(const Matrix3& actual, const Matrix3& expected, float tolerance = 1e-5f)
{
    ExpectNear(actual.m, expected.m, tolerance);
}

// The tolerance is absolute for small and large elements alike, so matrices with big translations
// may need a wider one.
inline void ExpectNear(const Matrix4& actual, const Matrix4& expected, float tolerance = 1e-5f)
{
    ExpectNear(actual.m, expected.m, tolerance);
}
