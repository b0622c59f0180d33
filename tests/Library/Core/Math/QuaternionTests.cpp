#include <cmath>

#include <gtest/gtest.h>

#include "MathExpectations.h"

namespace {

Quaternion AxisAngle(const Vector3& axis, float angle)
{
    Quaternion q;
    q.FromAxisAngle(axis, angle);
    return q;
}

Matrix3 ToMatrix(const Quaternion& q)
{
    Matrix3 m;
    q.ToMatrix3(m);
    return m;
}

Quaternion FromMatrix(const Matrix3& m)
{
    Quaternion q;
    q.FromMatrix3(m);
    return q;
}

// Equal as rotations: q and -q are the same rotation.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f)
{
    ExpectNear(actual.Dot(expected) < 0.0f ? -actual : actual, expected, tolerance);
}

} // namespace

TEST(Quaternion, DefaultIsAllZeroNotTheIdentity)
{
    EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 0));
}

TEST(Quaternion, SingleAxisRotationsMatchTheMatrixSetters)
{
    const struct
    {
        Vector3 axis;
        Matrix3 (*rotation)(float);
    } axes[] = { { { 1, 0, 0 }, Matrix3::RotationX }, { { 0, 1, 0 }, Matrix3::RotationY },
        { { 0, 0, 1 }, Matrix3::RotationZ } };
    for (const auto& a : axes) {
        for (const float angle : { 0.0f, 0.4f, -1.3f, HalfPi, 2.9f, Pi }) {
            ExpectNear(ToMatrix(AxisAngle(a.axis, angle)), a.rotation(angle));
        }
    }
}

TEST(Quaternion, ProductAppliesTheRightFactorFirst)
{
    // Row vectors: the matrix of q1 * q2 is M(q2) * M(q1).
    const Quaternion q1 = AxisAngle(Vector3(0, 1, 0), 0.7f);
    const Quaternion q2 = AxisAngle(Vector3(0.6f, 0, 0.8f), -1.2f);
    ExpectNear(ToMatrix(q1 * q2), ToMatrix(q2) * ToMatrix(q1));

    Vector3 rotated;
    AxisAngle(Vector3(0, 0, 1), HalfPi).Rotate(Vector3(1, 0, 0), rotated);
    ExpectNear(rotated, Vector3(0, 1, 0));
}

TEST(Quaternion, FromMatrix3RoundTripsEveryBranch)
{
    // Small angles take the trace branch; half turns about each axis take the
    // largest-diagonal branch with i = 0, 1 and 2.
    const Quaternion cases[] = { Quaternion(0, 0, 0, 1), AxisAngle(Vector3(1, 0, 0), Pi),
        AxisAngle(Vector3(0, 1, 0), Pi), AxisAngle(Vector3(0, 0, 1), Pi), AxisAngle(Vector3(0.6f, 0.0f, 0.8f), 2.5f),
        AxisAngle(Vector3(0.0f, 0.8f, -0.6f), 3.0f), AxisAngle(Vector3(0.48f, 0.6f, 0.64f), 0.3f) };
    for (const Quaternion& q : cases) {
        ExpectSameRotation(FromMatrix(ToMatrix(q)), q);
    }
    ExpectNear(FromMatrix(Matrix3::Identity), Quaternion(0, 0, 0, 1));
    ExpectNear(FromMatrix(Matrix3::RotationX(Pi)), Quaternion(1, 0, 0, 0));
}

TEST(Quaternion, ToAxisAngle)
{
    Vector3 axis;
    float angle = -1.0f;
    for (const Quaternion& q : { Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1) }) {
        q.ToAxisAngle(axis, angle);
        EXPECT_EQ(angle, 0.0f);
        EXPECT_EQ(axis, Vector3(1, 0, 0));
    }
    AxisAngle(Vector3(0, 0.6f, 0.8f), 1.1f).ToAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 1.1f, 1e-5f);
    ExpectNear(axis, Vector3(0, 0.6f, 0.8f), 0.002f);
}

TEST(Quaternion, SlightlyUnnormalisedGivesRealAngles)
{
    // w just above 1 after rounding: acos and asin must not see it.
    const Quaternion q(1e-4f, 0.0f, 0.0f, 1.0000001f);
    Vector3 axis;
    float angle;
    q.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(axis, Vector3(1, 0, 0), 0.002f);

    float a, b, c;
    Quaternion(0.0f, 0.7072f, 0.0f, 0.7072f).ToEuler(a, b, c);
    EXPECT_FALSE(std::isnan(a) || std::isnan(b) || std::isnan(c));
    EXPECT_NEAR(c, HalfPi, 1e-6f);
}

TEST(Quaternion, ToEulerReadsEachAxis)
{
    float a, b, c;
    AxisAngle(Vector3(0, 0, 1), 0.5f).ToEuler(a, b, c);
    EXPECT_NEAR(a, 0.5f, 1e-6f);
    EXPECT_NEAR(b, 0.0f, 1e-6f);
    EXPECT_NEAR(c, 0.0f, 1e-6f);
    AxisAngle(Vector3(1, 0, 0), -0.7f).ToEuler(a, b, c);
    EXPECT_NEAR(b, -0.7f, 1e-6f);
    AxisAngle(Vector3(0, 1, 0), 0.3f).ToEuler(a, b, c);
    EXPECT_NEAR(c, 0.3f, 1e-6f);
}

TEST(Quaternion, FromAxisAngleDoesNotNormaliseTheAxis)
{
    EXPECT_NEAR(
        AxisAngle(Vector3(0, 2, 0), 1.0f).Length(), std::sqrt(1.0f + 3.0f * std::pow(std::sin(0.5f), 2.0f)), 1e-6f);
}

TEST(Quaternion, FromAxisAngleTakesTheAngleAlsoThroughAPointer)
{
    const float angle = 1.2f;
    Quaternion q;
    q.FromAxisAngle(Vector3(0, 1, 0), &angle);
    ExpectNear(q, AxisAngle(Vector3(0, 1, 0), 1.2f), 0.0f);
}

TEST(Quaternion, NormalizeLeavesZeroAlone)
{
    Quaternion zero;
    zero.Normalize();
    EXPECT_EQ(zero, Quaternion());
    const Quaternion q(0.0f, 0.6f, 0.0f, 0.8f);
    EXPECT_EQ(q.Lerp(-q, 0.5f), Quaternion());
}

TEST(Quaternion, SlerpMeetsItsEndsOnTheShorterArc)
{
    const Quaternion from = AxisAngle(Vector3(0, 1, 0), 0.2f);
    const Quaternion to = AxisAngle(Vector3(1, 0, 0), 2.0f);
    for (const Quaternion& target : { to, -to }) {
        ExpectNear(from.Slerp(target, 0.0f), from);
        ExpectSameRotation(from.Slerp(target, 1.0f), to);
        // Halfway along the shorter arc is equally far from both ends.
        const Quaternion mid = from.Slerp(target, 0.5f);
        EXPECT_NEAR(std::fabs(mid.Dot(from)), std::fabs(mid.Dot(to)), 1e-5f);
        EXPECT_NEAR(mid.Length(), 1.0f, 1e-5f);
    }
    ExpectNear(from.Slerp(-to, 1.0f), to);
}

TEST(Quaternion, SlerpOfNearlyEqualQuaternions)
{
    const Quaternion from(0, 0, 0, 1);
    // Dot 0.9995: the straight blend, normalised.
    const Quaternion near(std::sqrt(1.0f - 0.9995f * 0.9995f), 0.0f, 0.0f, 0.9995f);
    ExpectNear(from.Slerp(near, 0.5f), from.Lerp(near, 0.5f), 1e-7f);
    // Dot -0.9995: flipped, and the spherical path with a tiny angle.
    const Quaternion result = from.Slerp(-near, 0.5f);
    EXPECT_FALSE(std::isnan(result.x) || std::isnan(result.w));
    ExpectNear(result, from.Lerp(near, 0.5f), 1e-4f);
}
