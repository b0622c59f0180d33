/*
 * Checks how a frustum's six planes are extracted from a matrix and how spheres and boxes are
 * classified against them. A plane is a normal and a distance, with the normal pointing inward, so
 * a point behind a plane is outside the frustum. Simple cases use the default frustum, a cube from
 * -1 to 1, and the others use CameraFrustum. Box results are also compared with a slow count of
 * corners over many random boxes.
 */
#include "Library/Core/Math/Frustum.h"

#include <gtest/gtest.h>

#include "Library/Core/Math/Sphere.h"
#include "MathExpectations.h"

namespace {

// Packs the normal and distance as (x, y, z, d) so one tolerant comparison covers both. For
// example (1, 0, 0, 1) is the plane x + 1 = 0, with its inner side towards greater x.
void ExpectPlane(const Plane& plane, const Vector4& expected)
{
    ExpectNear(Vector4(plane.GetNormal().x, plane.GetNormal().y, plane.GetNormal().z, plane.GetDistance()), expected);
}

// A camera at (0, 0, -10) looking down +Z with a 90 degree view, near 1, far
// 100, normalised for sphere tests.
Frustum CameraFrustum()
{
    const Matrix4 view = Matrix4::LookAt(Vector3(0, 0, -10), Vector3(0, 0, 0), Vector3::Up);
    Frustum frustum;
    // The left factor applies first, so points go to view space and then to clip space.
    frustum.Set(view * Matrix4::PerspectiveFov(HalfPi, 1.0f, 1.0f, 100.0f, true));
    // The sphere test compares a distance with the radius, which only works when the plane normals
    // have length 1.
    frustum.Normalize();
    return frustum;
}

// Classification of a box as the corner count describes it: outside when all
// eight corners are behind one plane, cut when any corner is behind any.
int ClassifyByCountingCorners(const Frustum& frustum, const AABB& box)
{
    // Slow reference answer for the random box test, using nothing but point classification, so it
    // shares no shortcut with the box test it checks.
    Vector3 corners[8];
    box.GetCorners(corners);
    bool cut = false;
    for (int p = 0; p < Frustum::PlaneCount; ++p) {
        int behind = 0;
        for (const Vector3& corner : corners) {
            // The comparison adds 1 for each corner behind the plane; a corner lying on the plane
            // is not counted.
            behind += frustum.GetPlane(static_cast<Frustum::PlaneIndex>(p)).ClassifyPoint(corner) == Plane::Behind;
        }
        // One plane with all corners behind it settles the answer, even if an earlier plane only
        // cut the box.
        if (behind == 8) {
            return Frustum::Outside;
        }
        // The flag has to survive the remaining planes, since a later one may still put the whole
        // box outside.
        cut = cut || behind > 0;
    }
    return cut ? Frustum::Cut : Frustum::Inside;
}

} // namespace

TEST(Frustum, IdentityGivesTheUnitCubeWithTopAndBottomSwapped)
{
    // The default planes are read before Set, because Set(Identity) exchanges the two y planes
    // relative to them.
    Frustum frustum;
    ExpectPlane(frustum.GetPlane(Frustum::Top), Vector4(0, 1, 0, 1));
    ExpectPlane(frustum.GetPlane(Frustum::Bottom), Vector4(0, -1, 0, 1));
    frustum.Set(Matrix4::Identity);
    // The near entry (0, 0, 1, 1) is zero at z = -1, not at z = 0; the near distance test below
    // depends on this.
    const Vector4 expected[]
        = { { 1, 0, 0, 1 }, { -1, 0, 0, 1 }, { 0, -1, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 0, 0, -1, 1 } };
    for (int p = 0; p < Frustum::PlaneCount; ++p) {
        ExpectPlane(frustum.GetPlane(static_cast<Frustum::PlaneIndex>(p)), expected[p]);
    }
}

TEST(Frustum, BuiltFromAMatrixAsSetBuildsIt)
{
    // The off-axis eye and the aspect of 1.5 keep the planes from being symmetric, so a plane
    // stored in the wrong slot would show up.
    const Matrix4 view = Matrix4::LookAt(Vector3(1, 2, -10), Vector3(0, 0, 0), Vector3::Up);
    const Matrix4 m = view * Matrix4::PerspectiveFov(HalfPi, 1.5f, 1.0f, 100.0f, true);
    Frustum set;
    set.Set(m);
    const Frustum built(m);
    for (int p = 0; p < Frustum::PlaneCount; ++p) {
        const auto index = static_cast<Frustum::PlaneIndex>(p);
        EXPECT_EQ(built.GetPlane(index).GetNormal(), set.GetPlane(index).GetNormal());
        EXPECT_EQ(built.GetPlane(index).GetDistance(), set.GetPlane(index).GetDistance());
    }
    // The static functions yield a single plane from the matrix and must match the one stored by
    // Set. None of these planes has been normalised.
    const Plane nearPlane = Frustum::NearPlane(m);
    const Plane farPlane = Frustum::FarPlane(m);
    EXPECT_EQ(nearPlane.GetNormal(), set.GetPlane(Frustum::Near).GetNormal());
    EXPECT_EQ(nearPlane.GetDistance(), set.GetPlane(Frustum::Near).GetDistance());
    EXPECT_EQ(farPlane.GetNormal(), set.GetPlane(Frustum::Far).GetNormal());
    EXPECT_EQ(farPlane.GetDistance(), set.GetPlane(Frustum::Far).GetDistance());
}

TEST(Frustum, PrintLabelsEachPlane)
{
    // Capture has to start before Print is called. The heading is printed exactly as passed, so
    // the caller supplies its line break.
    testing::internal::CaptureStdout();
    Frustum().Print("cube\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "cube\n"
        "Left: : 1.000000 0.000000 0.000000 1.000000\n"
        "Right: : -1.000000 0.000000 0.000000 1.000000\n"
        "Top: : 0.000000 1.000000 0.000000 1.000000\n"
        "Bottom: : 0.000000 -1.000000 0.000000 1.000000\n"
        "Near: : 0.000000 0.000000 1.000000 1.000000\n"
        "Far: : 0.000000 0.000000 -1.000000 1.000000\n");
}

TEST(Frustum, ClassifiesSpheres)
{
    // The default planes already have unit normals, so no Normalize call is needed for spheres.
    const Frustum cube;
    // The signed centre distance is compared with the radius. The centre at x = 5 is at -4 from
    // the right plane, below -1, so it is outside. The one at y = 2 is at exactly -1 and still
    // counts as cut.
    const struct
    {
        const char* name;
        Sphere sphere;
        int expected;
    } cases[] = {
        { "inside", Sphere(Vector3(0, 0, 0), 0.5f), Frustum::Inside },
        { "larger than the cube", Sphere(Vector3(0, 0, 0), 2.0f), Frustum::Cut },
        { "beyond the right plane", Sphere(Vector3(5, 0, 0), 1.0f), Frustum::Outside },
        { "touching from outside", Sphere(Vector3(0, 2, 0), 1.0f), Frustum::Cut },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cube.Classify(c.sphere), c.expected) << c.name;
    }
}

TEST(Frustum, ClassifiesBoxes)
{
    const Frustum cube;
    // A box lying on a face from outside is cut, because its corners on the plane are not behind
    // it. The last box starts at x 1.2, which puts all eight corners behind the right plane.
    const struct
    {
        const char* name;
        AABB box;
        int expected;
    } cases[] = {
        { "inside", AABB(Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)), Frustum::Inside },
        { "straddling left", AABB(Vector3(-1.5f, 0, 0), Vector3(-0.5f, 0.5f, 0.5f)), Frustum::Cut },
        { "beyond far", AABB(Vector3(0, 0, 1.5f), Vector3(1, 1, 3)), Frustum::Outside },
        { "on a face from outside", AABB(Vector3(1, 0, 0), Vector3(2, 1, 1)), Frustum::Cut },
        // Every corner behind some plane, but no plane has all eight behind.
        { "around an edge", AABB(Vector3(0.5f, 0.5f, -0.5f), Vector3(3, 3, 0.5f)), Frustum::Cut },
        { "off the edge", AABB(Vector3(1.2f, 1.2f, -0.5f), Vector3(3, 3, 0.5f)), Frustum::Outside },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cube.Classify(c.box), c.expected) << c.name;
    }
}

TEST(Frustum, CameraFrustumCullsWhatTheCameraCannotSee)
{
    const Frustum frustum = CameraFrustum();
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, 0), 1.0f)), Frustum::Inside);
    // This centre lies 2 behind the camera at z -10.
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, -12), 1.0f)), Frustum::Outside);
    // The far plane is at z = 90, so the centre is 5 beyond it but the radius of 10 reaches back.
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, 95), 10.0f)), Frustum::Cut);
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, 200), 1.0f)), Frustum::Outside);
    // A 90 degree view: at depth 20 the sides are 20 away from the axis.
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(25, 0, 10), 1.0f)), Frustum::Outside);
    // The side is 2 away along x but only 2 / sqrt(2), about 1.41, along its normal, which still
    // exceeds the radius of 1.
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(18, 0, 10), 1.0f)), Frustum::Inside);
    EXPECT_EQ(frustum.Classify(AABB(Vector3(-1, -1, -1), Vector3(1, 1, 1))), Frustum::Inside);
    EXPECT_EQ(frustum.Classify(AABB(Vector3(-1, 30, -1), Vector3(1, 32, 1))), Frustum::Outside);
}

TEST(Frustum, NearPlaneLiesAtAboutHalfTheNearDistance)
{
    // With near 1 and far 100 the plane sits at view depth 100 / 199.
    const Frustum frustum = CameraFrustum();
    // The near plane is where clip z equals -w, while the projection maps depth to 0..1. With z' =
    // (100 z - 100) / 99 and w' = z, the sum is zero at 199 z = 100, about 0.5025.
    const float nearDepth = 100.0f / 199.0f;
    // The centre is 0.01 from the plane and the radius half of that, so each sphere is clear of
    // it.
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, -10 + nearDepth + 0.01f), 0.005f)), Frustum::Inside);
    EXPECT_EQ(frustum.Classify(Sphere(Vector3(0, 0, -10 + nearDepth - 0.01f), 0.005f)), Frustum::Outside);
}

TEST(Frustum, BoxClassificationMatchesCountingCorners)
{
    // A fixed seed makes the boxes the same on each run, so a reported box number can be
    // reproduced.
    SetSeed(7);
    const Frustum frustum = CameraFrustum();
    // Indexed by the classification result, so Inside, Cut and Outside must have the values 0 to 2
    // in some order.
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i) {
        const Vector3 centre(RandomSignedFloat() * 80.0f, RandomSignedFloat() * 80.0f, RandomSignedFloat() * 120.0f);
        const Vector3 half(RandomFloat() * 20.0f, RandomFloat() * 20.0f, RandomFloat() * 20.0f);
        const AABB box(centre - half, centre + half);
        const int expected = ClassifyByCountingCorners(frustum, box);
        ASSERT_EQ(frustum.Classify(box), expected) << "box " << i;
        ++counts[expected];
    }
    // Agreement means little for a result that hardly occurs, so each of the three must turn up
    // more than 500 times.
    for (const int count : counts) {
        EXPECT_GT(count, 500);
    }
}
