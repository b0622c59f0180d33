// The box and sphere collision shapes: placing, overlap questions, the
// push-out contacts of spheres and capsules, and rays.
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/OrientedBox.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/World/Collision/CollisionPrimitiveBox.h"
#include "Library/World/Collision/CollisionPrimitiveSphere.h"
#include "tests/Library/Core/Math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Vector3 Unscaled(1.0f, 1.0f, 1.0f);

// A box of half extents (1, 2, 3) centred on the origin, placed unmoved.
CollisionPrimitiveBox PlacedBox()
{
    // The constructor takes the placement relative to the owner, SetTransform the owner's matrix
    // and scale. The tests place a shape before they ask it anything, as the answers follow the
    // placed shape.
    CollisionPrimitiveBox box(Matrix4::Identity, Vector3(1.0f, 2.0f, 3.0f));
    box.SetTransform(Matrix4::Identity, Unscaled);
    return box;
}

TEST(CollisionPrimitiveBox, PlacingScalesTheCentreAndHalfExtentsButNotTheRotation)
{
    Matrix4 local = Matrix4::RotationY(0.5f);
    local.SetTranslation(1.0f, 2.0f, 3.0f);
    CollisionPrimitiveBox box(local, Vector3(1.0f, 2.0f, 3.0f));
    const Matrix4 world = Matrix4::Translation(10.0f, 0.0f, 0.0f);
    // The scale doubles the half extent in x from 1 to 2. It also stretches the local centre (1,
    // 2, 3) to (2, 2, 3), which the world matrix then moves to (12, 2, 3).
    box.SetTransform(world, Vector3(2.0f, 1.0f, 1.0f));
    const OrientedBox& placed = box.GetWorldBox();
    ExpectNear(placed.GetHalfExtents(), Vector3(2.0f, 2.0f, 3.0f));
    ExpectNear(placed.GetCenter(), Vector3(12.0f, 2.0f, 3.0f));
    ExpectNear(placed.transform.GetRotation(), Matrix3::RotationY(0.5f));
    // The world matrix acts after the local placement.
    box.SetTransform(Matrix4::RotationY(Pi), Unscaled);
    // Half a turn about y negates x and z, taking (1, 2, 3) to (-1, 2, -3). In the opposite order
    // the centre would have stayed at (1, 2, 3).
    ExpectNear(box.GetWorldBox().GetCenter(), Vector3(-1.0f, 2.0f, -3.0f));
}

TEST(CollisionPrimitiveBox, ASphereOnTheCentreIsPushedOutAlongTheShortestAxis)
{
    const CollisionPrimitiveBox box = PlacedBox();
    CollisionContact contact;
    // With no offset to give a direction, the axis with the smallest depth wins: x needs 1 + 0.5 =
    // 1.5, y 2.5 and z 3.5. The tie between the two sides falls to -x.
    ASSERT_TRUE(box.CollideSphere(Sphere(Vector3(0.0f, 0.0f, 0.0f), 0.5f), contact));
    EXPECT_FLOAT_EQ(contact.depth, 1.5f);
    ExpectNear(contact.normal, Vector3(-1.0f, 0.0f, 0.0f));
    ExpectNear(contact.point, Vector3(0.0f, 0.0f, 0.0f));
}

TEST(CollisionPrimitiveBox, SpheresArePushedOutOfTheNearestFaceOrMissed)
{
    const CollisionPrimitiveBox box = PlacedBox();
    // Along a face axis the depth is half extent + radius - distance: for x = -1.2 that is 1 + 0.5
    // - 1.2 = 0.3. At the corner each axis still overlaps by 0.1, but the centre is 0.4 away in
    // all three, about 0.69 in a straight line and more than the radius of 0.5.
    const struct
    {
        Vector3 centre;
        bool collides;
        float depth;
        Vector3 normal;
    } cases[] = {
        // Touching a face exactly still collides, with no depth.
        { Vector3(1.5f, 0.0f, 0.0f), true, 0.0f, Vector3(1.0f, 0.0f, 0.0f) },
        { Vector3(-1.2f, 0.0f, 0.0f), true, 0.3f, Vector3(-1.0f, 0.0f, 0.0f) },
        { Vector3(0.0f, 2.25f, 0.0f), true, 0.25f, Vector3(0.0f, 1.0f, 0.0f) },
        { Vector3(0.0f, 0.0f, -3.4f), true, 0.1f, Vector3(0.0f, 0.0f, -1.0f) },
        { Vector3(1.6f, 0.0f, 0.0f), false, 0.0f, Vector3() },
        // Beyond a corner the face axes overlap but the corner axis does not.
        { Vector3(1.4f, 2.4f, 3.4f), false, 0.0f, Vector3() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << " " << c.centre.y << " " << c.centre.z);
        CollisionContact contact;
        const Sphere sphere(c.centre, 0.5f);
        ASSERT_EQ(box.CollideSphere(sphere, contact), c.collides);
        // The plain overlap question has to agree with the contact one, including for the sphere
        // that just touches.
        EXPECT_EQ(box.IntersectsSphere(sphere), c.collides);
        if (c.collides) {
            EXPECT_NEAR(contact.depth, c.depth, 1e-5f);
            ExpectNear(contact.normal, c.normal);
        }
    }
}

TEST(CollisionPrimitiveBox, RaysHitOnlyTheFacesTheyEnterWithinTheirLength)
{
    const CollisionPrimitiveBox box = PlacedBox();
    // Lengths decide two of these cases: 9 - 6 = 3 ends exactly on the face and still hits, while
    // -5 + 3.9 = -1.1 stops just short of the face at -1.
    const struct
    {
        Ray ray;
        bool hits;
        Vector3 point;
        Vector3 normal;
    } cases[] = {
        { Ray(Vector3(-5.0f, 0.5f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), true, Vector3(-1.0f, 0.5f, 0.0f),
            Vector3(-1.0f, 0.0f, 0.0f) },
        { Ray(Vector3(0.0f, 9.0f, 1.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f), true, Vector3(0.0f, 2.0f, 1.0f),
            Vector3(0.0f, 1.0f, 0.0f) },
        { Ray(Vector3(0.5f, 0.0f, 9.0f), Vector3(0.0f, 0.0f, -1.0f), 6.0f), true, Vector3(0.5f, 0.0f, 3.0f),
            Vector3(0.0f, 0.0f, 1.0f) },
        // Starting inside and leaving: only entered faces count.
        { Ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), false, Vector3(), Vector3() },
        // Ending before the box.
        { Ray(Vector3(-5.0f, 0.5f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 3.9f), false, Vector3(), Vector3() },
        { Ray(Vector3(-5.0f, 5.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), false, Vector3(), Vector3() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ray.origin.x << " " << c.ray.origin.y << " " << c.ray.origin.z);
        CollisionContact contact;
        ASSERT_EQ(box.IntersectRay(c.ray, contact), c.hits);
        if (c.hits) {
            // The first ray ends at x = 5, which is 6 behind the face at x = -1, so its depth is
            // 6. The third ends on its face and has depth 0.
            ExpectNear(contact.point, c.point);
            ExpectNear(contact.normal, c.normal);
            // How far the segment's end lies behind the face.
            EXPECT_NEAR(
                contact.depth, (c.point - (c.ray.origin + c.ray.direction * c.ray.length)).Dot(c.normal), 1e-4f);
        }
    }
    // The overlap question counts a segment that starts inside.
    EXPECT_TRUE(box.IntersectsRay(Ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f)));
    EXPECT_FALSE(box.IntersectsRay(Ray(Vector3(-5.0f, 0.5f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 3.9f)));
}

TEST(CollisionPrimitiveBox, PointsBoxesAndBoundsFollowThePlacedBox)
{
    CollisionPrimitiveBox box(Matrix4::Identity, Vector3(1.0f, 2.0f, 3.0f));
    box.SetTransform(Matrix4::Translation(10.0f, 0.0f, 0.0f), Unscaled);
    EXPECT_TRUE(box.ContainsPoint(Vector3(10.9f, 1.9f, 2.9f)));
    // Strictly inside: a point on a face is not contained.
    EXPECT_FALSE(box.ContainsPoint(Vector3(11.0f, 0.0f, 0.0f)));
    // The half extents add up to 2, the distance of the centres, so boxes that just touch do
    // intersect, though a point on a face is not contained. At 12.1 a gap of 0.1 separates them.
    EXPECT_TRUE(box.IntersectsBox(OrientedBox(Matrix4::Translation(12.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))));
    EXPECT_FALSE(box.IntersectsBox(OrientedBox(Matrix4::Translation(12.1f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f))));
    // A new AABB has to start out empty: if it began as a point at the origin, the smallest x
    // would be 0 and not 9.
    AABB bounds;
    box.ExtendBounds(bounds);
    ExpectNear(bounds.min, Vector3(9.0f, -2.0f, -3.0f));
    ExpectNear(bounds.max, Vector3(11.0f, 2.0f, 3.0f));
}

TEST(CollisionPrimitiveBox, ACapsuleIsPushedAwayFromTheBoxAndThePointIsLeftAlone)
{
    CollisionPrimitiveBox box(Matrix4::Identity, Vector3(1.0f, 1.0f, 1.0f));
    box.SetTransform(Matrix4::Identity, Unscaled);
    CollisionContact contact;
    // A marker value that shows whether CollideShape writes the point; it does not, so callers
    // must not read a position from it.
    contact.point = Vector3(7.0f, 7.0f, 7.0f);
    ASSERT_TRUE(box.CollideShape(Capsule2D(Vector2(1.5f, 0.0f), Vector2(0.0f, 1.0f), 0.5f, 1.0f), contact));
    // Unlike the unit normals from CollideSphere, this one has the push's own length, 1 + 1 - 1.5
    // = 0.5. Multiplying it by the depth would shorten the push to 0.25.
    ExpectNear(contact.normal, Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(contact.depth, 0.5f);
    ExpectNear(contact.point, Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_FALSE(box.CollideShape(Capsule2D(Vector2(3.5f, 0.0f), Vector2(0.0f, 1.0f), 0.5f, 1.0f), contact));
}

TEST(CollisionPrimitiveSphere, ScaleGrowsTheRadiusByItsLargestComponent)
{
    CollisionPrimitiveSphere sphere(Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    // The radius follows the largest component even when it is on another axis, as in the second
    // case, while the centre is scaled component by component.
    const struct
    {
        Vector3 scale;
        float radius;
        Vector3 centre;
    } cases[] = {
        { Vector3(2.0f, 1.0f, 1.0f), 2.0f, Vector3(2.0f, 5.0f, 0.0f) },
        { Vector3(1.0f, 1.0f, 3.0f), 3.0f, Vector3(1.0f, 5.0f, 0.0f) },
        { Vector3(0.5f, 0.5f, 0.5f), 0.5f, Vector3(0.5f, 5.0f, 0.0f) },
    };
    // The same sphere is placed again each time, so scaling must start from the local values; if
    // scales built up, the second radius would be 6 and not 3.
    for (const auto& c : cases) {
        sphere.SetTransform(Matrix4::Translation(0.0f, 5.0f, 0.0f), c.scale);
        EXPECT_FLOAT_EQ(sphere.GetWorldSphere().radius, c.radius);
        ExpectNear(sphere.GetWorldSphere().centre, c.centre);
    }
    AABB bounds;
    sphere.ExtendBounds(bounds);
    // These bounds belong to the loop's last placement, with centre (0.5, 5, 0) and radius 0.5.
    ExpectNear(bounds.min, Vector3(0.0f, 4.5f, -0.5f));
    ExpectNear(bounds.max, Vector3(1.0f, 5.5f, 0.5f));
}

TEST(CollisionPrimitiveSphere, SpheresMeetInACircleWhoseRadiusIsTheDepth)
{
    CollisionPrimitiveSphere sphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    sphere.SetTransform(Matrix4::Identity, Unscaled);
    CollisionContact contact;
    // Equal spheres 1.9 radii apart: the meeting circle, not the overlap.
    ASSERT_TRUE(sphere.CollideSphere(Sphere(Vector3(1.9f, 0.0f, 0.0f), 1.0f), contact));
    // Equal spheres meet halfway, at x = 0.95, in a circle of radius about 0.31. The overlap along
    // the axis would be 2 - 1.9 = 0.1, so this depth is not the distance needed to separate them.
    EXPECT_NEAR(contact.depth, std::sqrt(1.0f - 0.95f * 0.95f), 1e-5f);
    ExpectNear(contact.point, Vector3(0.95f, 0.0f, 0.0f));
    ExpectNear(contact.normal, Vector3(1.0f, 0.0f, 0.0f));
    // Spheres that touch at one point count as intersecting.
    EXPECT_TRUE(sphere.IntersectsSphere(Sphere(Vector3(2.0f, 0.0f, 0.0f), 1.0f)));

    // For the sphere deep inside, the meeting plane would lie at (0.01 + 1 - 0.0625) / 0.2, about
    // 4.74 from the centre and far outside the radius of 1. With equal centres that formula would
    // divide by zero.
    const struct
    {
        Sphere mover;
        const char* why;
    } misses[] = {
        { Sphere(Vector3(2.1f, 0.0f, 0.0f), 1.0f), "apart" },
        // Wholly inside, beyond where the meeting plane could lie.
        { Sphere(Vector3(0.1f, 0.0f, 0.0f), 0.25f), "deep inside" },
        // No direction to push in.
        { Sphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f), "same centre" },
    };
    for (const auto& miss : misses)
        EXPECT_FALSE(sphere.CollideSphere(miss.mover, contact)) << miss.why;
}

TEST(CollisionPrimitiveSphere, OnlyTheSegmentQuestionMindsTheRayLength)
{
    CollisionPrimitiveSphere sphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    sphere.SetTransform(Matrix4::Identity, Unscaled);
    const Ray shortRay(Vector3(-5.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 2.0f);
    // This segment ends at x = -3, before the sphere begins at -1, yet the overlap question says
    // yes because it looks past the end. Use IntersectRay when the length matters.
    EXPECT_TRUE(sphere.IntersectsRay(shortRay));
    CollisionContact contact;
    EXPECT_FALSE(sphere.IntersectRay(shortRay, contact));

    ASSERT_TRUE(sphere.IntersectRay(Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), contact));
    ExpectNear(contact.point, Vector3(-1.0f, 0.0f, 0.0f));
    ExpectNear(contact.normal, Vector3(-1.0f, 0.0f, 0.0f));
    // The segment runs on for 6 beyond this point, but the depth is 0: it does not measure the
    // distance to the segment's end as the box's depth does.
    EXPECT_NEAR(contact.depth, 0.0f, 1e-5f);
    // A segment that starts inside takes where the line leaves, even past
    // its end.
    ASSERT_TRUE(sphere.IntersectRay(Ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.5f), contact));
    ExpectNear(contact.point, Vector3(0.0f, 1.0f, 0.0f));
    // Nothing to hit: a segment of no length, and one pointing away.
    EXPECT_FALSE(sphere.IntersectRay(Ray(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.0f), contact));
    EXPECT_FALSE(sphere.IntersectRay(Ray(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 5.0f), contact));
    // A point on the surface is contained here, whereas the box leaves out points on its faces.
    EXPECT_TRUE(sphere.ContainsPoint(Vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_FALSE(sphere.ContainsPoint(Vector3(0.0f, 1.01f, 0.0f)));
}

TEST(CollisionPrimitiveSphere, ACapsuleIsPushedFromTheCentreTowardsItsAxis)
{
    CollisionPrimitiveSphere sphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    sphere.SetTransform(Matrix4::Identity, Unscaled);
    CollisionContact contact;
    // Shows, as in the box's capsule test, that the point is not written.
    contact.point = Vector3(7.0f, 7.0f, 7.0f);
    ASSERT_TRUE(sphere.CollideShape(Capsule2D(Vector2(1.5f, 0.0f), Vector2(0.0f, 1.0f), 1.0f, 1.0f), contact));
    // Sphere radius + capsule radius - distance, away from the sphere.
    ExpectNear(contact.normal, Vector3(0.5f, 0.0f, 0.0f));
    // The numbers are 1 + 1 - 1.5 = 0.5, and the normal again has the length of the push instead
    // of 1.
    EXPECT_FLOAT_EQ(contact.depth, 0.5f);
    ExpectNear(contact.point, Vector3(7.0f, 7.0f, 7.0f));
    // The box's nearest face is at 1.5 - 0.5 = 1, exactly on the sphere, and touching counts. At
    // 1.6 the face is at 1.1 and out of reach.
    EXPECT_TRUE(sphere.IntersectsBox(OrientedBox(Matrix4::Translation(1.5f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f))));
    EXPECT_FALSE(sphere.IntersectsBox(OrientedBox(Matrix4::Translation(1.6f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f))));
}

} // namespace
