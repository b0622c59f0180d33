/*
 * Checks the 3x3 and 4x4 matrices: products, rotations, inverses, projections, views and
 * interpolation. Points are row vectors, so in a product the left factor acts first and the rows
 * of a rotation are the images of the axes. The rotation builders do not share one turning
 * direction, and several tests record which ones agree. SomeTransform supplies a general matrix,
 * and Transformed applies a matrix to a point.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "MathExpectations.h"

namespace {

// A rotation, scale and translation with nothing special about it.
Matrix4 SomeTransform()
{
    // The scale applies after the rotation and leaves the translation alone. The determinant is 2
    // * 0.5 * 3 = 3, which the inverse test relies on.
    Matrix4 m = Matrix4::Euler(0.3f, -0.2f, 1.1f);
    m.Scale(2.0f, 0.5f, 3.0f);
    m.SetTranslation(4.0f, -5.0f, 6.0f);
    return m;
}

// Turns the output parameter of TransformPoint into a return value so that calls can be nested in
// expectations.
Vector3 Transformed(const Matrix4& m, const Vector3& v)
{
    Vector3 out;
    m.TransformPoint(out, v);
    return out;
}

} // namespace

TEST(Matrix, IdentityIsTheDefaultAndTheNeutralProduct)
{
    const Matrix4 m = SomeTransform();
    EXPECT_TRUE(Matrix4().IsIdentity());
    // A tolerance of 0 is possible because multiplying by ones and adding zeros does not round.
    ExpectNear(Matrix4::Identity * m, m, 0.0f);
    ExpectNear(m * Matrix4::Identity, m, 0.0f);
    ExpectNear(Matrix3::Identity * m.GetRotation(), m.GetRotation(), 0.0f);
    EXPECT_FALSE(m.IsIdentity());
}

TEST(Matrix, ProductAppliesTheLeftFactorFirst)
{
    const Matrix4 turn = Matrix4::RotationY(HalfPi);
    const Matrix4 move = Matrix4::Translation(10.0f, 0.0f, 0.0f);
    // The turn takes (1, 0, 0) to (0, 0, -1), then the move adds 10 to x. In the other order the
    // point is at x = 11 when it is turned, giving z = -11.
    ExpectNear(Transformed(turn * move, Vector3(1, 0, 0)), Vector3(10, 0, -1));
    ExpectNear(Transformed(move * turn, Vector3(1, 0, 0)), Vector3(0, 0, -11));
    ExpectNear(Transformed(Matrix4::Translation(10, 0, 0), Vector3(1, 2, 3)), Vector3(11, 2, 3), 0.0f);

    Matrix4 accumulated = turn;
    // Multiplying in place appends on the right, so the new factor acts after the ones already
    // there.
    accumulated *= move;
    ExpectNear(accumulated, turn * move, 0.0f);
}

TEST(Matrix, RotationsMapTheXAxis)
{
    // Euler and RotationAxis turn the opposite way from RotationY and RotationZ for the same
    // positive angle: one sends x to +z where the other sends it to -z. Swapping one builder for
    // another needs the angle negated.
    const struct
    {
        const char* name;
        Matrix3 rotation;
        Vector3 imageOfX;
    } cases[] = {
        { "RotationX(pi/2)", Matrix3::RotationX(HalfPi), { 1, 0, 0 } },
        { "RotationY(pi/2)", Matrix3::RotationY(HalfPi), { 0, 0, -1 } },
        { "RotationZ(pi/2)", Matrix3::RotationZ(HalfPi), { 0, 1, 0 } },
        { "Euler(0, pi/2, 0)", Matrix3::Euler(0, HalfPi, 0), { 0, 0, 1 } },
        { "Euler(0, 0, pi/2)", Matrix3::Euler(0, 0, HalfPi), { 0, -1, 0 } },
        { "RotationAxis(+Y, pi/2)", Matrix3::RotationAxis(Vector3(0, 1, 0), HalfPi), { 0, 0, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.rotation.Transform(Vector3(1, 0, 0)), c.imageOfX);
        // With row vectors, row 0 is where the x axis goes, so it must match the transformed
        // point.
        ExpectNear(c.rotation.GetRow0(), c.imageOfX);
    }
}

TEST(Matrix, AxisRotationsMatchTheirConventions)
{
    // Already of unit length: 0.2304 + 0.36 + 0.4096 = 1.
    const Vector3 axis(0.48f, 0.6f, 0.64f);
    ExpectNear(Matrix3::RotationAxis(Vector3(1, 0, 0), 0.8f), Matrix3::Euler(0.8f, 0, 0));
    Matrix3 rows;
    // This variant turns the other way from RotationAxis and so matches RotationX instead of
    // Euler.
    rows.SetRotationAxisRows(Vector3(1, 0, 0), 0.8f);
    ExpectNear(rows, Matrix3::RotationX(0.8f));
    // Turning about an axis keeps the axis.
    ExpectNear(Matrix3::RotationAxis(axis, 1.7f).Transform(axis), axis);
}

TEST(Matrix, EulerRoundTrips)
{
    const struct
    {
        float x, y, z;
    } cases[] = { { 0.3f, -0.2f, 1.1f }, { -2.5f, 1.2f, 0.1f }, { 0.0f, 0.0f, 0.0f }, { 3.0f, -1.5f, -3.0f } };
    for (const auto& c : cases) {
        float x, y, z;
        EXPECT_TRUE(Matrix3::Euler(c.x, c.y, c.z).GetEuler(x, y, z));
        EXPECT_NEAR(x, c.x, 1e-4f);
        EXPECT_NEAR(y, c.y, 1e-4f);
        EXPECT_NEAR(z, c.z, 1e-4f);
    }
}

TEST(Matrix, EulerInGimbalLockReportsFalse)
{
    float x, y, z;
    Matrix3 up = Matrix3::Euler(0.5f, HalfPi, 0.0f);
    // This element is the sine of the y angle. It is set to exactly 1 so that rounding in Euler
    // cannot miss the locked case.
    up.m[2] = 1.0f;
    EXPECT_FALSE(up.GetEuler(x, y, z));
    EXPECT_EQ(y, HalfPi);
    // In gimbal lock x and z turn about the same axis, so z is fixed at 0 and x carries the whole
    // turn.
    EXPECT_EQ(z, 0.0f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);

    Matrix3 down = Matrix3::Euler(0.5f, -HalfPi, 0.0f);
    down.m[2] = -1.0f;
    EXPECT_FALSE(down.GetEuler(x, y, z));
    EXPECT_EQ(y, -HalfPi);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

TEST(Matrix, InversesUndoTheirMatrix)
{
    const Matrix3 rotation = Matrix3::Euler(0.3f, -0.2f, 1.1f);
    // The inverse of a pure rotation is its transpose; this does not hold once a scale is
    // involved.
    ExpectNear(rotation.Inverse(), rotation.Transpose());
    EXPECT_NEAR(rotation.Determinant(), 1.0f, 1e-6f);

    const Matrix4 m = SomeTransform();
    ExpectNear(m * m.Inverse(), Matrix4::Identity);
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-5f);
    // A projection has a last column other than (0, 0, 0, 1), so a shortcut meant for rotation,
    // scale and translation could not invert it.
    const Matrix4 projection = Matrix4::PerspectiveFov(1.0f, 1.5f, 0.5f, 100.0f, true);
    Matrix4 inverted = projection;
    inverted.Invert();
    ExpectNear(inverted * projection, Matrix4::Identity);
}

TEST(Matrix, EqualityAndAssignmentTolerateOneEpsilon)
{
    Matrix4 target = SomeTransform();
    const Matrix4 original = target;
    Matrix4 nearby = target;
    // Both changes are smaller than Epsilon, so the matrices compare equal.
    nearby.m[3] = 1e-8f;
    nearby.m[7] = -1e-8f;
    EXPECT_EQ(nearby, original);
    target = nearby;
    // Assignment skips elements that are within the tolerance, so the target keeps its own 0 and
    // not the source's 1e-8. A matrix after assignment need not be bitwise equal to its source.
    EXPECT_EQ(target.m[3], 0.0f);
    EXPECT_EQ(target.m[7], 0.0f);

    Matrix4 farther = original;
    // Near 5 the float spacing is about 4.8e-7, so this moves the element by two steps, well
    // beyond Epsilon, and it is copied.
    farther.m[13] = original.m[13] + 1e-6f;
    EXPECT_NE(farther, original);
    target = farther;
    EXPECT_EQ(target.m[13], farther.m[13]);

    Matrix3 rotation(1e-8f, 0, 0, 0, 1, 0, 0, 0, 1);
    rotation = Matrix3(0, 0, 0, 0, 1, 0, 0, 0, 1);
    // Matrix3 behaves alike: the old 1e-8 stays although the source holds 0.
    EXPECT_EQ(rotation.m[0], 1e-8f);
}

TEST(Matrix, TranslationAndScaleLeaveEachOtherAlone)
{
    Matrix4 m = Matrix4::RotationZ(0.4f);
    m.SetTranslation(1, 2, 3);
    m.Translate(Vector3(1, 1, 1));
    EXPECT_EQ(m.GetTranslation(), Vector3(2, 3, 4));
    // Scale touches only the 3x3 part. Multiplying by Scaling(2, 3, 4) would scale the translation
    // as well and turn its x of 2 into 4.
    m.Scale(2, 3, 4);
    EXPECT_EQ(m.GetTranslation(), Vector3(2, 3, 4));
    ExpectNear(m.GetRotation(), Matrix3::RotationZ(0.4f) * Matrix3::Scaling(2, 3, 4));
    ExpectNear(Transformed(Matrix4::Scaling(2, 3, 4), Vector3(1, 1, 1)), Vector3(2, 3, 4), 0.0f);
}

TEST(Matrix, TransformOfAFourVectorUsesItsW)
{
    const Matrix4 m = SomeTransform();
    const Vector3 point = Transformed(m, Vector3(1, 2, 3));
    const Vector3 direction = m.GetRotation().Transform(Vector3(1, 2, 3));
    // A w of 1 picks up the translation and a w of 0 leaves it out, so directions get only the 3x3
    // part, scale included.
    ExpectNear(m.Transform(Vector4(1, 2, 3, 1)), Vector4(point.x, point.y, point.z, 1.0f));
    ExpectNear(m.Transform(Vector4(1, 2, 3, 0)), Vector4(direction.x, direction.y, direction.z, 0.0f));
}

TEST(Matrix, ProjectionsPutNearAtDepthZeroAndFarAtOne)
{
    const Matrix4 p = Matrix4::PerspectiveFov(Pi / 4.0f, 1.0f, 2.0f, 2000.0f, true);
    // The vertical scale is 1 / tan(fov / 2), here 1 / tan(Pi / 8).
    EXPECT_NEAR(p.m[5], 2.4142135f, 1e-5f);
    EXPECT_FLOAT_EQ(p.m[10], 2000.0f / 1998.0f);
    // Copies view z into w, so the division in ToVector3 produces the perspective. At z = 2000
    // both z' and w are 2000, which gives depth 1.
    EXPECT_EQ(p.m[11], 1.0f);
    EXPECT_FLOAT_EQ(p.m[14], -4000.0f / 1998.0f);
    EXPECT_EQ(p.m[15], 0.0f);
    EXPECT_NEAR(p.Transform(Vector4(0, 0, 2, 1)).ToVector3().z, 0.0f, 1e-6f);
    EXPECT_NEAR(p.Transform(Vector4(0, 0, 2000, 1)).ToVector3().z, 1.0f, 1e-6f);

    const Matrix4 right = Matrix4::PerspectiveFov(Pi / 4.0f, 2.0f, 2.0f, 2000.0f, false);
    // The last argument chooses the viewing direction: with false the camera looks down -Z, and w
    // is the negated z.
    EXPECT_EQ(right.m[11], -1.0f);
    EXPECT_NEAR(right.Transform(Vector4(0, 0, -2000, 1)).ToVector3().z, 1.0f, 1e-6f);
    // The horizontal scale is the vertical one divided by the aspect of 2.
    EXPECT_FLOAT_EQ(right.m[0], right.m[5] / 2.0f);

    const Matrix4 ortho = Matrix4::Ortho(800, 600, 1, 11);
    // Width and height are full extents centred on the axis, so x = 400 of 800 lands on the edge
    // at 1. Depth runs linearly from 1 to 11.
    ExpectNear(Transformed(ortho, Vector3(400, -300, 1)), Vector3(1, -1, 0));
    ExpectNear(Transformed(ortho, Vector3(0, 0, 11)), Vector3(0, 0, 1));
}

TEST(Matrix, ViewMatricesPutTheEyeAtTheOriginLookingDownZ)
{
    const Vector3 eye(3, 4, -5);
    const Vector3 target(-1, 2, 7);
    const Matrix4 lookAt = Matrix4::LookAt(eye, target, Vector3::Up);
    ExpectNear(Transformed(lookAt, eye), Vector3(0, 0, 0), 1e-5f);
    // The target lands on the +Z axis at its distance from the eye, sqrt(164) or about 12.8. That
    // larger value is why the tolerance is wider here.
    ExpectNear(Transformed(lookAt, target), Vector3(0, 0, (target - eye).Length()), 1e-4f);
    // The up side of the view stays up, and the axes stay unit.
    EXPECT_GT(Transformed(lookAt, eye + Vector3::Up).y, 0.0f);
    EXPECT_NEAR(lookAt.GetRotation().Determinant(), 1.0f, 1e-5f);

    Matrix4 lookDirection;
    // Direction and up are deliberately not unit length, and the result must still match LookAt.
    lookDirection.SetLookDirection(eye, (target - eye) * 3.0f, Vector3(0, 5, 0));
    ExpectNear(lookDirection, lookAt);
    // Looking along +Z from the origin is no change at all.
    ExpectNear(Matrix4::LookDirection(Vector3(), Vector3(0, 0, 1), Vector3::Up), Matrix4::Identity, 0.0f);
}

TEST(Matrix, ReflectionMirrorsAcrossThePlane)
{
    // The plane is y = 2, given as normal and distance. The point at y = 5 is 3 above it and ends
    // 3 below, at -1.
    const Matrix4 mirror = Matrix4::Reflection(Vector4(0, 1, 0, -2));
    ExpectNear(Transformed(mirror, Vector3(1, 5, 3)), Vector3(1, -1, 3));
    ExpectNear(Transformed(mirror, Vector3(1, 2, 3)), Vector3(1, 2, 3));
}

TEST(Matrix, AxisAngleOfRotations)
{
    // The identity has no axis of its own, so x is returned. Angles follow the direction of
    // RotationX and RotationY, which is opposite to RotationAxis, so passing the result to
    // RotationAxis gives the inverse rotation.
    const struct
    {
        Matrix3 rotation;
        Vector3 axis;
        float angle;
    } cases[] = {
        { Matrix3::Identity, { 1, 0, 0 }, 0.0f },
        { Matrix3::RotationX(0.9f), { 1, 0, 0 }, 0.9f },
        { Matrix3::RotationY(2.0f), { 0, 1, 0 }, 2.0f },
        // Half turns take the symmetric part, one case per largest diagonal.
        { Matrix3(1, 0, 0, 0, -1, 0, 0, 0, -1), { 1, 0, 0 }, Pi },
        { Matrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1), { 0, 1, 0 }, Pi },
        { Matrix3(-1, 0, 0, 0, -1, 0, 0, 0, 1), { 0, 0, 1 }, Pi },
    };
    for (const auto& c : cases) {
        Vector3 axis;
        float angle;
        c.rotation.ToAxisAngle(axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-5f);
        ExpectNear(axis, c.axis);
    }
}

TEST(Matrix, RoundedTraceGivesARealAngle)
{
    // A trace a hair above 3 must not reach acos.
    const Matrix3 rounded(1.0000001f, 0, 0, 0, 1.0000001f, 0, 0, 0, 1.0000001f);
    // The cosine is (trace - 1) / 2, slightly above 1 here, for which acos returns NaN. The angle
    // must be an exact 0 with the fallback axis.
    Vector3 axis;
    float angle;
    rounded.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3(1, 0, 0));

    Matrix3 heading = Matrix3::Euler(0, HalfPi, 0);
    // The sine of the heading gets the same treatment. The tolerance is wide because close to a
    // quarter turn a tiny change in the sine moves the angle a lot.
    heading.m[2] = 1.0000001f;
    EXPECT_NEAR(heading.GetRotationY(), HalfPi, 1e-3f);
}

TEST(Matrix, GetRotationYReadsTheHeading)
{
    // The heading is reported from -Pi/2 to 3*Pi/2 and not as a symmetric range: -0.5 stays, but
    // -2 comes back as 2*Pi - 2, about 4.28. It is measured in the direction of Euler.
    const struct
    {
        float heading;
        float expected;
    } cases[] = { { 0.3f, 0.3f }, { 2.0f, 2.0f }, { -0.5f, -0.5f }, { -2.0f, 2.0f * Pi - 2.0f }, { Pi, Pi } };
    for (const auto& c : cases) {
        EXPECT_NEAR(Matrix3::Euler(0, c.heading, 0).GetRotationY(), c.expected, 1e-5f) << c.heading;
    }
}

TEST(Matrix, InterpolateMeetsItsEnds)
{
    const Matrix4 a = Matrix4::Euler(0.2f, 0.5f, -0.1f) * Matrix4::Translation(1, 2, 3);
    const Matrix4 b = Matrix4::Euler(-1.0f, 2.0f, 0.7f) * Matrix4::Translation(-3, 0, 5);
    Matrix4 out;
    Matrix4::Interpolate(0.0f, a, b, out);
    ExpectNear(out, a);
    Matrix4::Interpolate(1.0f, a, b, out);
    ExpectNear(out, b);
    Matrix4::Interpolate(0.5f, a, b, out);
    // The translation is blended linearly: x is halfway between 1 and -3.
    ExpectNear(out.GetTranslation(), Vector3(-1, 1, 4));
    // A determinant of 1 shows the rotation part is still a rotation, which blending the elements
    // one by one would not preserve.
    EXPECT_NEAR(out.GetRotation().Determinant(), 1.0f, 1e-5f);
}

TEST(Matrix, SlerpHalfwayIsHalfTheTurn)
{
    Matrix3 out;
    // Halfway between turns of 0.2 and 1.0 about the same axis is 0.6.
    Matrix3::Slerp(0.5f, Matrix3::RotationZ(0.2f), Matrix3::RotationZ(1.0f), out);
    ExpectNear(out, Matrix3::RotationZ(0.6f));
}

TEST(Matrix, PrintWritesRows)
{
    testing::internal::CaptureStdout();
    // Print puts a line break on both sides of the heading and leaves a space after the last
    // number in a row, which the expected text has to include.
    Matrix3::Scaling(1, 2, 3).Print("scale");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "\nscale\n1.000000 0.000000 0.000000 \n0.000000 2.000000 0.000000 \n0.000000 0.000000 3.000000 \n");
}
