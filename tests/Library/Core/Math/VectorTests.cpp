#include <cmath>

#include <gtest/gtest.h>

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2i.h"
#include "MathExpectations.h"

TEST(Vector3, NormalizeLeavesTinyAndZeroVectorsAlone)
{
    Vector3 zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vector3(0.0f, 0.0f, 0.0f));

    Vector3 tiny(1e-8f, 0.0f, 0.0f);
    tiny.Normalize();
    EXPECT_EQ(tiny, Vector3(1e-8f, 0.0f, 0.0f));

    Vector3 v(3.0f, 0.0f, 4.0f);
    v.Normalize();
    ExpectNear(v, Vector3(0.6f, 0.0f, 0.8f));
}

TEST(Vector3, CrossFollowsTheRightHandRule)
{
    EXPECT_EQ(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3(0, 1, 0).Cross(Vector3(1, 0, 0)), Vector3(0, 0, -1));
    ExpectNear(Vector3(2, 0, 0).UnitCross(Vector3(0, 0, 3)), Vector3(0, -1, 0));
}

TEST(Vector3, ScalarDivisionMultipliesByTheReciprocal)
{
    const Vector3 v(1.0f, 2.0f, 3.0f);
    const float third = 1.0f / 3.0f;
    EXPECT_EQ(v / 3.0f, Vector3(1.0f * third, 2.0f * third, 3.0f * third));
    EXPECT_EQ(v / Vector3(1.0f, 4.0f, 3.0f), Vector3(1.0f, 0.5f, 1.0f));
    EXPECT_EQ(v * Vector3(2.0f, 2.0f, -1.0f), Vector3(2.0f, 4.0f, -3.0f));
}

TEST(VectorAssignment, ComparesBeforeCopyingSoSignedZerosSurvive)
{
    Vector2 v2(0.0f, 1.0f);
    v2 = Vector2(-0.0f, 1.0f);
    EXPECT_FALSE(std::signbit(v2.x));

    Vector3 v3(0.0f, 1.0f, 2.0f);
    v3 = Vector3(-0.0f, 1.0f, 2.0f);
    EXPECT_FALSE(std::signbit(v3.x));
    v3 = Vector3(-0.0f, 1.0f, 3.0f);
    EXPECT_TRUE(std::signbit(v3.x));

    Vector4 v4(0.0f, 0.0f, 0.0f, 1.0f);
    v4 = Vector4(0.0f, -0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(std::signbit(v4.y));
}

TEST(Vector2, NormalizeHasNoZeroGuard)
{
    Vector2 zero;
    zero.Normalize();
    EXPECT_FALSE(std::isfinite(zero.x));

    Vector2 v(0.0f, -2.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.0f, -1.0f));
}

TEST(Vector2, RotateTurnsXTowardsY)
{
    ExpectNear(Vector2::UnitX.Rotate(HalfPi), Vector2(0.0f, 1.0f));
    ExpectNear(Vector2(0.0f, 2.0f).Rotate(HalfPi), Vector2(-2.0f, 0.0f));
    ExpectNear(Vector2(1.0f, 1.0f).Rotate(Pi), Vector2(-1.0f, -1.0f));
}

TEST(Vector2, GroundPlaneIsXAndZOfTheWorld)
{
    const Vector2 ground(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ground, Vector2(1.0f, 3.0f));

    Vector3 point(0.0f, 7.0f, 0.0f);
    Vector2(4.0f, 5.0f).ToGround(point);
    EXPECT_EQ(point, Vector3(4.0f, 7.0f, 5.0f));
}

TEST(Vector2i, DivisionTruncatesTowardZero)
{
    EXPECT_EQ(Vector2i(7, -7) / 2, Vector2i(3, -3));
    EXPECT_EQ(Vector2i(9, 8) / Vector2i(2, -3), Vector2i(4, -2));
    EXPECT_EQ(Vector2i(3, 4) * Vector2i(2, 5), Vector2i(6, 20));
}

TEST(Vector2i, ZeroDivisorGivesZeroInsteadOfStopping)
{
    EXPECT_EQ(Vector2i(7, -7) / 0, Vector2i(0, 0));
    EXPECT_EQ(Vector2i(7, -7) / Vector2i(0, 7), Vector2i(0, -1));
}

TEST(Vector4, ToVector3DividesByWUnlessItIsZero)
{
    EXPECT_EQ(Vector4(2, 4, 6, 2).ToVector3(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(2, 4, 6, 0).ToVector3(), Vector3(2, 4, 6));
    EXPECT_EQ(Vector4(1, 2, 2, 4).Length(), 5.0f);
}

TEST(VectorPrint, WritesTitleAndComponents)
{
    testing::internal::CaptureStdout();
    Vector3(1.0f, -2.0f, 0.5f).Print("pos");
    Vector4(1.0f, 2.0f, 3.0f, 4.0f).Print("plane");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "pos: 1.000000 -2.000000 0.500000\nplane: 1.000000 2.000000 3.000000 4.000000\n");
}

TEST(Vector3, MakeBasisGivesTwoUnitVectorsSquareToTheDirection)
{
    // The example with |x| = |y|, then one for each branch.
    Vector3 w(0, 0, 5);
    Vector3 u;
    Vector3 v;
    Vector3::MakeBasis(w, u, v);
    EXPECT_EQ(w, Vector3(0, 0, 1));
    ExpectNear(u, Vector3(-1, 0, 0), 0.002f);
    ExpectNear(v, Vector3(0, -1, 0), 0.002f);
    for (const Vector3& direction : { Vector3(3, 1, -2), Vector3(0.5f, -4, 1), Vector3(0, 2, 0) }) {
        w = direction;
        Vector3::MakeBasis(w, u, v);
        EXPECT_NEAR(w.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(u.Length(), 1.0f, 0.002f);
        EXPECT_NEAR(v.Length(), 1.0f, 0.004f);
        EXPECT_NEAR(u.Dot(w), 0.0f, 1e-5f);
        EXPECT_NEAR(v.Dot(w), 0.0f, 1e-5f);
        EXPECT_NEAR(u.Dot(v), 0.0f, 1e-5f);
        ExpectNear(w.Cross(u), v, 1e-6f);
    }
}

TEST(VectorPrint, ToStringWritesBracketedComponents)
{
    EXPECT_STREQ(Vector2(1.5f, -2.0f).ToString().CStr(), "(1.500000,-2.000000)");
    EXPECT_STREQ(Vector3(0.25f, 0, -3).ToString().CStr(), "(0.250000,0.000000,-3.000000)");
}
