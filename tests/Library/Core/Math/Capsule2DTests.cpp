#include "Library/Core/Math/Capsule2D.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Library/Core/Math/OrientedBox.h"
#include "Library/Core/Math/Sphere.h"
#include "MathExpectations.h"

namespace {

Vector2 RandomUnit()
{
    return Vector2::UnitX.Rotate(RandomFloat() * 2.0f * Pi);
}

Capsule2D RandomCapsule()
{
    // Every fourth core is a point, to cover circles as well.
    const float halfLength = RandomInt(4) == 0 ? 0.0f : RandomFloat() * 3.0f;
    return Capsule2D(Vector2(RandomSignedFloat() * 4.0f, RandomSignedFloat() * 4.0f), RandomUnit(), halfLength, 0.5f);
}

Vector2 CorePoint(const Capsule2D& c, float t)
{
    return c.centre + c.direction * (c.halfLength * t);
}

// The closest distance of two cores by trying a grid of points on both.
float SampledSegmentDistance(const Capsule2D& a, const Capsule2D& b, int samples)
{
    float best = INFINITY;
    for (int i = 0; i <= samples; ++i) {
        const Vector2 p = CorePoint(a, -1.0f + 2.0f * i / samples);
        for (int j = 0; j <= samples; ++j) {
            best = std::min(best, (p - CorePoint(b, -1.0f + 2.0f * j / samples)).Length());
        }
    }
    return best;
}

} // namespace

TEST(Capsule2D, DistanceBeyondAnEndIsMeasuredToThatEnd)
{
    const Capsule2D c;
    Vector2 offset;
    const struct
    {
        Vector2 point;
        float distance;
        Vector2 offset;
    } cases[] = { { { -3, 0 }, 2, { 2, 0 } }, { { 3, 0 }, 2, { -2, 0 } }, { { 0.5f, -2 }, 2, { 0, 2 } },
        { { 4, 4 }, 5, { -3, -4 } } };
    for (const auto& c2 : cases) {
        EXPECT_FLOAT_EQ(c.DistanceToPoint(c2.point, offset), c2.distance);
        ExpectNear(offset, c2.offset);
    }
}

TEST(Capsule2D, SegmentDistanceAgreesWithSampling)
{
    SetSeed(99);
    const int samples = 400;
    for (int i = 0; i < 300; ++i) {
        const Capsule2D a = RandomCapsule();
        Capsule2D b = RandomCapsule();
        if (i % 5 == 0) {
            // Parallel and antiparallel cores.
            b.direction = i % 10 == 0 ? a.direction : -a.direction;
        }
        Vector2 offset;
        const float distance = a.SegmentDistance(b, offset);
        const float sampled = SampledSegmentDistance(a, b, samples);
        // The grid misses the true closest points by at most half a step on
        // each core.
        const float gridError = (a.halfLength + b.halfLength) / samples;
        ASSERT_LE(distance, sampled + 1e-4f) << "pair " << i;
        ASSERT_GE(distance, sampled - gridError - 1e-4f) << "pair " << i;
        ASSERT_NEAR(offset.Length(), distance, 1e-5f);
        // offset runs between the closest points: moved by it, b meets a.
        Capsule2D moved = b;
        moved.centre += offset;
        ASSERT_NEAR(a.SegmentDistance(moved, offset), 0.0f, 1e-3f) << "pair " << i;
    }
}

TEST(Capsule2D, ParallelCoresMeasureTheGapBetweenThem)
{
    const Capsule2D a(Vector2(0, 0), Vector2(1, 0), 1.0f, 0.5f);
    Vector2 offset;
    EXPECT_FLOAT_EQ(a.SegmentDistance(Capsule2D(Vector2(5, 0), Vector2(1, 0), 1.0f, 0.5f), offset), 3.0f);
    ExpectNear(offset, Vector2(-3, 0));
    EXPECT_FLOAT_EQ(a.SegmentDistance(Capsule2D(Vector2(0.5f, 2), Vector2(-1, 0), 1.0f, 0.5f), offset), 2.0f);
    ExpectNear(offset, Vector2(0, -2));
}

TEST(Capsule2D, NearlyParallelCoresMeasureTheGapBetweenThem)
{
    // Unit to float rounding, yet 1 - (d0 . d1)^2 is just above Epsilon, so
    // the cores count as crossing and their free minimum is rounding noise.
    const Vector2 d(0.999239624f, 0.0389901139f);
    const Vector2 across(-d.y, d.x);
    const Capsule2D a(Vector2(0, 0), d, 1.4f, 0.5f);
    for (const Vector2& direction : { d, -d }) {
        const Capsule2D b(across * 4.6f + d * 0.5f, direction, 2.8f, 0.5f);
        Vector2 offset;
        EXPECT_NEAR(a.SegmentDistance(b, offset), 4.6f, 1e-4f);
        ExpectNear(offset, across * -4.6f, 1e-4f);
    }
}

TEST(Capsule2D, CoresThatArePointsMeasureBetweenThePoints)
{
    // Two circles: the parallel branch must not divide by their zero extents.
    const Capsule2D a(Vector2(0, 0), Vector2(1, 0), 0.0f, 1.0f);
    const Capsule2D b(Vector2(3, 4), Vector2(1, 0), 0.0f, 1.0f);
    Vector2 offset;
    EXPECT_FLOAT_EQ(a.SegmentDistance(b, offset), 5.0f);
    ExpectNear(offset, Vector2(-3, -4));
}

TEST(Capsule2D, SpherePushMovesItOutAndKeepsItsHeight)
{
    const Capsule2D c(Vector2(0, 0), Vector2(1, 0), 2.0f, 1.0f);
    Vector3 push(0, 7, 0);
    ASSERT_TRUE(c.IntersectsSphere(Sphere(Vector3(1, 3, 1.5f), 1.0f), push));
    ExpectNear(push, Vector3(0, 7, 0.5f));
    EXPECT_TRUE(c.IntersectsSphere(Sphere(Vector3(3.5f, 0, 0), 1.0f), push));
    ExpectNear(push, Vector3(0.5f, 7, 0));

    push = Vector3(9, 9, 9);
    EXPECT_FALSE(c.IntersectsSphere(Sphere(Vector3(0, 0, 2), 1.0f), push));
    // Centred on the core: no direction to push in.
    EXPECT_FALSE(c.IntersectsSphere(Sphere(Vector3(1, 0, 0), 1.0f), push));
    EXPECT_EQ(push, Vector3(9, 9, 9));
}

TEST(Capsule2D, PointPushMovesThePointOutOfTheCapsule)
{
    const Capsule2D c(Vector2(0, 0), Vector2(1, 0), 2.0f, 1.0f);
    Vector3 push(0, 7, 0);
    ASSERT_TRUE(c.PushPoint(Vector2(1, 0.25f), push));
    ExpectNear(push, Vector3(0, 7, 0.75f));
    ASSERT_TRUE(c.PushPoint(Vector2(-2.5f, 0), push));
    ExpectNear(push, Vector3(-0.5f, 7, 0));

    push = Vector3(9, 9, 9);
    EXPECT_FALSE(c.PushPoint(Vector2(0, 1), push)); // on the rim
    EXPECT_FALSE(c.PushPoint(Vector2(1, 0), push)); // on the core: no way out
    EXPECT_EQ(push, Vector3(9, 9, 9));
}

TEST(Capsule2D, CapsulePushSeparatesTheOther)
{
    const Capsule2D a(Vector2(0, 0), Vector2(1, 0), 2.0f, 1.0f);
    Capsule2D b(Vector2(1, 1.5f), Vector2(0, 1), 1.0f, 0.5f);
    Vector3 push;
    ASSERT_TRUE(a.IntersectsCapsule(b, push));
    b.centre += Vector2(push);
    Vector2 offset;
    EXPECT_NEAR(a.SegmentDistance(b, offset), 1.5f, 1e-5f);
    EXPECT_FALSE(a.IntersectsCapsule(b, push));
    // Crossing cores give no push direction.
    EXPECT_FALSE(a.IntersectsCapsule(Capsule2D(Vector2(0, 0), Vector2(0, 1), 1.0f, 0.5f), push));
}

TEST(Capsule2D, BoxPushMovesTheCapsuleOut)
{
    // A 6 x 2 footprint along world z, centred on (10, 0).
    Matrix4 transform = Matrix4::RotationY(HalfPi);
    transform.SetTranslation(10, 0, 0);
    const OrientedBox box(transform, Vector3(3, 5, 1));
    Capsule2D c(Vector2(11.5f, 2), Vector2(0, 1), 0.5f, 1.0f);
    Vector3 push;
    ASSERT_TRUE(c.IntersectsBox(box, push));
    ExpectNear(push, Vector3(0.5f, 0, 0));
    c.centre += Vector2(push);
    EXPECT_FALSE(c.IntersectsBox(box, push));
    EXPECT_FALSE(Capsule2D(Vector2(10, 5.1f), Vector2(1, 0), 1.0f, 1.0f).IntersectsBox(box, push));
}

TEST(Capsule2D, BoundingSphereEnclosesTheWholeCapsule)
{
    const Capsule2D c(Vector2(4, -2), Vector2(0.6f, 0.8f), 3.0f, 0.5f);
    Sphere bounds;
    c.GetBoundingSphere(bounds, 1.5f);
    EXPECT_EQ(bounds.centre.y, 1.5f);
    // Both ends of the capsule, the one behind the centre too.
    for (const float end : { -1.0f, 1.0f }) {
        const Vector2 tip = c.centre + c.direction * (end * (c.halfLength + c.radius));
        EXPECT_LE((Vector3(tip.x, 1.5f, tip.y) - bounds.centre).Length(), bounds.radius + 1e-5f) << end;
    }
}
