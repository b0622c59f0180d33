#include "Library/Core/Math/OrientedBox.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "MathExpectations.h"

namespace {

Vector3 RandomVector(float scale)
{
    return Vector3(RandomSignedFloat(), RandomSignedFloat(), RandomSignedFloat()) * scale;
}

OrientedBox RandomBox()
{
    Matrix4 transform = Matrix4::Euler(RandomSignedFloat() * Pi, RandomSignedFloat() * Pi, RandomSignedFloat() * Pi);
    const Vector3 centre = RandomVector(3.0f);
    transform.SetTranslation(centre.x, centre.y, centre.z);
    const Vector3 half(0.2f + RandomFloat() * 1.5f, 0.2f + RandomFloat() * 1.5f, 0.2f + RandomFloat() * 1.5f);
    return OrientedBox(transform, half);
}

// The separating-axis theorem the slow way: project every corner of both
// boxes on each candidate axis and look for a gap.
bool SeparatedByCornerProjections(const OrientedBox& a, const OrientedBox& b)
{
    Vector3 axesA[3];
    Vector3 axesB[3];
    a.GetAxes(axesA);
    b.GetAxes(axesB);
    Vector3 candidates[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        candidates[count++] = axesA[i];
        candidates[count++] = axesB[i];
        for (int j = 0; j < 3; ++j) {
            candidates[count++] = axesA[i].Cross(axesB[j]);
        }
    }
    Vector3 cornersA[8];
    Vector3 cornersB[8];
    a.GetCorners(cornersA);
    b.GetCorners(cornersB);
    for (const Vector3& axis : candidates) {
        float lowA = INFINITY, highA = -INFINITY, lowB = INFINITY, highB = -INFINITY;
        for (int k = 0; k < 8; ++k) {
            lowA = std::min(lowA, cornersA[k].Dot(axis));
            highA = std::max(highA, cornersA[k].Dot(axis));
            lowB = std::min(lowB, cornersB[k].Dot(axis));
            highB = std::max(highB, cornersB[k].Dot(axis));
        }
        if (highA < lowB || highB < lowA) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(OrientedBox, SetFromCornersMovesTheCentreAlongWorldAxes)
{
    Matrix4 transform = Matrix4::RotationY(HalfPi);
    transform.SetTranslation(10, 0, 0);
    const OrientedBox box(transform, Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_EQ(box.GetCenter(), Vector3(11, 2, 3));
    EXPECT_EQ(box.GetHalfExtents(), Vector3(1, 2, 3));

    OrientedBox fromBounds;
    fromBounds.Set(AABB(Vector3(-1, -1, -1), Vector3(3, 1, 1)), Matrix4::Identity);
    EXPECT_EQ(fromBounds.GetCenter(), Vector3(1, 0, 0));
    EXPECT_EQ(fromBounds.GetHalfExtents(), Vector3(2, 1, 1));
}

TEST(OrientedBox, CornersAreTransformed)
{
    Matrix4 transform = Matrix4::RotationZ(HalfPi);
    transform.SetTranslation(0, 0, 5);
    Vector3 corners[8];
    OrientedBox(transform, Vector3(1, 2, 3)).GetCorners(corners);
    // Local (-1, -2, -3): x turns into y, y into -x.
    ExpectNear(corners[0], Vector3(2, -1, 2));
    ExpectNear(corners[6], Vector3(-2, 1, 8));
}

TEST(OrientedBox, ContainsIsStrict)
{
    Matrix4 transform = Matrix4::RotationY(0.5f);
    transform.SetTranslation(1, 2, 3);
    const OrientedBox box(transform, Vector3(1, 1, 1));
    EXPECT_TRUE(box.Contains(Vector3(1, 2, 3)));
    EXPECT_TRUE(box.Contains(Vector3(1, 2.99f, 3)));
    EXPECT_FALSE(box.Contains(Vector3(1, 3, 3)));
    EXPECT_FALSE(OrientedBox(Matrix4::Identity, Vector3(1, 1, 1)).Contains(Vector3(1, 0, 0)));
}

TEST(OrientedBox, BoxTestsAgreeWithProjectedCorners)
{
    SetSeed(2024);
    int separated = 0;
    for (int i = 0; i < 3000; ++i) {
        const OrientedBox a = RandomBox();
        const OrientedBox b = RandomBox();
        const bool apart = SeparatedByCornerProjections(a, b);
        ASSERT_EQ(a.Intersects(b), !apart) << "pair " << i;
        separated += apart ? 1 : 0;
    }
    // Both answers are well represented.
    EXPECT_GT(separated, 300);
    EXPECT_LT(separated, 2700);
}

TEST(OrientedBox, PushOutFormAnswersAsThePlainTestAndPushesApart)
{
    SetSeed(77);
    for (int i = 0; i < 2000; ++i) {
        OrientedBox a = RandomBox();
        const OrientedBox b = RandomBox();
        Vector3 push(5, 5, 5);
        const bool meet = a.Intersects(b, push);
        ASSERT_EQ(meet, a.Intersects(b)) << "pair " << i;
        if (!meet || push.LengthSquared() == 0.0f) {
            continue;
        }
        // Moved by the push, and a little more, this box no longer meets the other.
        Matrix4 moved = a.transform;
        moved.Translate(push * 1.01f);
        a.SetTransform(moved);
        ASSERT_FALSE(a.Intersects(b)) << "pair " << i;
    }
}

TEST(OrientedBox, PushOutTakesTheShortestWayAndNoneForConcentricBoxes)
{
    const OrientedBox unit(Matrix4::Identity, Vector3(1, 1, 1));
    Matrix4 nearby = Matrix4::Identity;
    nearby.SetTranslation(1.5f, 0.2f, 0.0f);
    Vector3 push;
    ASSERT_TRUE(unit.Intersects(OrientedBox(nearby, Vector3(1, 1, 1)), push));
    ExpectNear(push, Vector3(-0.5f, 0, 0));
    push = Vector3(5, 5, 5);
    ASSERT_TRUE(unit.Intersects(OrientedBox(Matrix4::Identity, Vector3(0.5f, 0.5f, 0.5f)), push));
    EXPECT_EQ(push, Vector3(0, 0, 0));
}

TEST(OrientedBox, EdgeOnEdgeNeedsACrossAxis)
{
    // Two boxes whose faces all overlap in projection, kept apart only along
    // the cross product of two edges.
    const OrientedBox a(Matrix4::RotationZ(Pi / 4.0f), Vector3(1, 1, 1));
    Matrix4 turned = Matrix4::RotationX(Pi / 4.0f);
    turned.SetTranslation(0, 2.9f, 0);
    const OrientedBox b(turned, Vector3(1, 1, 1));
    EXPECT_FALSE(a.Intersects(b));
    turned.SetTranslation(0, 2.8f, 0);
    EXPECT_TRUE(a.Intersects(OrientedBox(turned, Vector3(1, 1, 1))));
    EXPECT_TRUE(OrientedBox(Matrix4::Translation(2, 0, 0), Vector3(1, 1, 1))
                    .Intersects(AABB(Vector3(-1, -1, -1), Vector3(1, 1, 1))));
}

TEST(OrientedBox, SphereOffACornerIsSeparatedByTheCornerAxis)
{
    const OrientedBox box(Matrix4::Identity, Vector3(1, 1, 1));
    // Within reach of every face axis, but 0.866 from the corner.
    EXPECT_FALSE(box.IntersectsSphere(Sphere(Vector3(1.5f, 1.5f, 1.5f), 0.8f)));
    EXPECT_TRUE(box.IntersectsSphere(Sphere(Vector3(1.5f, 1.5f, 1.5f), 0.9f)));
    EXPECT_TRUE(box.IntersectsSphere(Sphere(Vector3(0, 2, 0), 1.0f)));
    EXPECT_FALSE(box.IntersectsSphere(Sphere(Vector3(0, 2.1f, 0), 1.0f)));
}

TEST(OrientedBox, SegmentsMeetTheBoxWithinTheirLength)
{
    Matrix4 transform = Matrix4::RotationY(HalfPi);
    transform.SetTranslation(10, 0, 0);
    const OrientedBox box(transform, Vector3(3, 1, 1));
    const struct
    {
        const char* name;
        Ray ray;
        bool hits;
    } cases[] = {
        // The long side now runs along world z.
        { "along the long side", Ray(Vector3(10, 0, -5), Vector3(0, 0, 1), 2.5f), true },
        { "stops short", Ray(Vector3(10, 0, -5), Vector3(0, 0, 1), 1.9f), false },
        { "across", Ray(Vector3(5, 0, 2.5f), Vector3(1, 0, 0), 10.0f), true },
        { "beside", Ray(Vector3(5, 0, 3.5f), Vector3(1, 0, 0), 10.0f), false },
        // Both overlap the box along every face axis; only the cross axes
        // tell them apart.
        { "diagonal past an edge", Ray(Vector3(7, 0, 2), Vector3(1, 0, 1), 3.394f), false },
        { "diagonal across an edge", Ray(Vector3(7.2f, 0, 1), Vector3(1, 0, 1), 3.394f), true },
        { "inside", Ray(Vector3(10, 0, 0), Vector3(0, 1, 0), 0.1f), true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.IntersectsSegment(c.ray, false), c.hits) << c.name;
    }
    EXPECT_TRUE(box.IntersectsSegment(Ray(Vector3(0, 0, -5), Vector3(0, 0, 1), 10.0f), true));
}
