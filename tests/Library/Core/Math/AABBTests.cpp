/*
 * Fixes the edge rules of AABB and Ray with small boxes whose results can be worked out by hand.
 * The overlap, containment and ray tests share one constant unit box, while the others build a box
 * of their own and check its corners, derived values or printed text.
 */
#include "Library/Core/Math/AABB.h"

#include <gtest/gtest.h>

#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "MathExpectations.h"

namespace {

const AABB UnitBox(Vector3(0, 0, 0), Vector3(1, 1, 1));

} // namespace

TEST(AABB, FirstExtendOfAnEmptyBoxSetsBothCorners)
{
    // The box starts out large, so any trace of the old corners after Reset would show in the
    // result.
    AABB box(Vector3(-5, -5, -5), Vector3(5, 5, 5));
    box.Reset();
    box.Extend(Vector3(1, 2, 3));
    EXPECT_EQ(box.min, Vector3(1, 2, 3));
    EXPECT_EQ(box.max, Vector3(1, 2, 3));

    // The floats are read in threes as the points (-1, 4, 0) and (2, -3, 7), and the count is in
    // points. A null array leaves the box as it is, whatever the count.
    const float points[] = { -1, 4, 0, 2, -3, 7 };
    box.Extend(points, 2);
    box.Extend(nullptr, 5);
    EXPECT_EQ(box.min, Vector3(-1, -3, 0));
    EXPECT_EQ(box.max, Vector3(2, 4, 7));
    EXPECT_EQ(box.GetCenter(), Vector3(0.5f, 0.5f, 3.5f));
    EXPECT_EQ(box.GetSize(), Vector3(3, 7, 7));
}

TEST(AABB, TouchingCountsAsIntersectingAndContained)
{
    EXPECT_TRUE(UnitBox.Intersects(AABB(Vector3(1, 0, 0), Vector3(2, 1, 1))));
    EXPECT_FALSE(UnitBox.Intersects(AABB(Vector3(1.01f, 0, 0), Vector3(2, 1, 1))));
    EXPECT_FALSE(UnitBox.Intersects(AABB(Vector3(0, 0, -2), Vector3(1, 1, -0.01f))));
    EXPECT_TRUE(UnitBox.Contains(Vector3(1, 0.5f, 0.5f)));
    EXPECT_FALSE(UnitBox.Contains(Vector3(1, 0.5f, 1.01f)));
    EXPECT_TRUE(UnitBox.Contains(AABB(Vector3(0, 0.5f, 0), Vector3(1, 1, 0.5f))));
    EXPECT_FALSE(UnitBox.Contains(AABB(Vector3(0, 0.5f, 0), Vector3(1, 1.5f, 0.5f))));
}

TEST(AABB, RaysHitOnlyWithinTheirLength)
{
    // Ray makes the direction a unit vector, so length is a true distance. From x = -2 a length of
    // 2 just touches the face at x = 0, while 1 stops at x = -1. "enters y last" crosses x = 0
    // first and reaches y = 1 at x = 0.3, inside the box.
    const struct
    {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float length;
        bool hits;
    } cases[] = {
        { "starts inside, no length", { 0.5f, 0.5f, 0.5f }, { 0, 0, 1 }, 0.0f, true },
        { "stops short", { -2, 0.5f, 0.5f }, { 1, 0, 0 }, 1.0f, false },
        { "reaches the box", { -2, 0.5f, 0.5f }, { 1, 0, 0 }, 2.0f, true },
        { "from the far side", { 3, 0.5f, 0.5f }, { -1, 0, 0 }, 2.5f, true },
        { "points away", { 3, 0.5f, 0.5f }, { 1, 0, 0 }, 10.0f, false },
        { "diagonal through an edge region", { -1, -1, 0.5f }, { 1, 1, 0 }, 3.0f, true },
        { "passes beside", { -1, 2.5f, 0.5f }, { 1, -0.5f, 0 }, 10.0f, false },
        { "enters y last", { -0.2f, 2, 0.5f }, { 1, -2, 0 }, 10.0f, true },
        { "misses past the corner", { -0.5f, 2, 0.5f }, { -0.1f, -2, 0 }, 10.0f, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitBox.IntersectsRay(Ray(c.origin, c.direction, c.length)), c.hits) << c.name;
    }
}

TEST(AABB, CornersComeLowZFaceFirst)
{
    Vector3 corners[8];
    AABB(Vector3(-1, -2, -3), Vector3(1, 2, 3)).GetCorners(corners);
    // The corners go round each z face in a loop, not in counting order, and corner i + 4 lies
    // opposite corner i.
    const Vector3 expected[8] = { { -1, -2, -3 }, { 1, -2, -3 }, { 1, 2, -3 }, { -1, 2, -3 }, { -1, -2, 3 },
        { 1, -2, 3 }, { 1, 2, 3 }, { -1, 2, 3 } };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(corners[i], expected[i]) << i;
    }
}

TEST(AABB, PrintShowsBothCornersInBraces)
{
    // A new box has to be empty: if it held the origin, the lowest z would print as 0 and not 2.
    AABB box;
    box.Extend(Vector3(-1, 0, 2));
    box.Extend(Vector3(3, 4, 5));
    testing::internal::CaptureStdout();
    box.Print("stall");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "stall{\n"
        "   MinVertex: -1.000000 0.000000 2.000000\n"
        "   MaxVertex: 3.000000 4.000000 5.000000\n"
        "}\n");
}

TEST(Ray, KeepsItsDirectionUnitUnlessMovedByAScale)
{
    Ray ray(Vector3(1, 2, 3), Vector3(0, 0, -4), 5.0f);
    EXPECT_EQ(ray.direction, Vector3(0, 0, -1));
    // The points differ by (3, 4, 0), which gives length 5 and direction (0.6, 0.8, 0).
    ray.SetFromPoints(Vector3(1, 1, 1), Vector3(4, 5, 1));
    EXPECT_EQ(ray.length, 5.0f);
    ExpectNear(ray.direction, Vector3(0.6f, 0.8f, 0));

    Matrix4 m = Matrix4::Scaling(2, 2, 2);
    m.SetTranslation(0, 10, 0);
    // The origin is scaled and moved, the direction only scaled, and the length kept. Origin plus
    // direction times length therefore still reaches the transformed end point, but length alone
    // is no longer the distance.
    ray.Transform(m);
    ExpectNear(ray.origin, Vector3(2, 12, 2));
    ExpectNear(ray.direction, Vector3(1.2f, 1.6f, 0));
    EXPECT_EQ(ray.length, 5.0f);
}
