#include "Library/Core/Math/Plane.h"

#include <gtest/gtest.h>

#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "MathExpectations.h"

TEST(Plane, ThroughThreePointsFacesTheirWinding)
{
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 2, 1), Vector3(1, 2, 0));
    ExpectNear(ground.GetNormal(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ground.GetDistance(), -2.0f);
    EXPECT_EQ(ground.ClassifyPoint(Vector3(5, 3, 5)), Plane::InFront);
    EXPECT_EQ(ground.ClassifyPoint(Vector3(5, 1, 5)), Plane::Behind);
    EXPECT_EQ(ground.ClassifyPoint(Vector3(5, 2, 5)), Plane::On);
}

TEST(Plane, SpheresThatTouchAreOnThePlane)
{
    const Plane ground(Vector3(0, 1, 0), 0.0f);
    EXPECT_EQ(ground.ClassifySphere(Sphere(Vector3(0, 1, 0), 1.0f)), Plane::On);
    EXPECT_EQ(ground.ClassifySphere(Sphere(Vector3(0, -1, 0), 1.0f)), Plane::On);
    EXPECT_EQ(ground.ClassifySphere(Sphere(Vector3(0, 1.5f, 0), 1.0f)), Plane::InFront);
    EXPECT_EQ(ground.ClassifySphere(Sphere(Vector3(0, -1.5f, 0), 1.0f)), Plane::Behind);
}

TEST(Plane, NormalizeScalesNormalAndDistance)
{
    Plane p(0, 3, 4, 10);
    p.Normalize();
    ExpectNear(p.GetNormal(), Vector3(0, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(p.GetDistance(), 2.0f);
}

TEST(Plane, GroundPickingMeetsTheGroundHeight)
{
    const Plane ground(Vector3(0, 1, 0), 5.0f);
    const struct
    {
        const char* name;
        Ray ray;
        bool hits;
        Vector3 at;
    } cases[] = {
        { "straight down", Ray(Vector3(0, 10, 0), Vector3(0, -1, 0), 1000.0f), true, { 0, 5, 0 } },
        { "slanted", Ray(Vector3(1, 9, 0), Vector3(3, -4, 0), 5.0f), true, { 4, 5, 0 } },
        { "pointing up", Ray(Vector3(0, 10, 0), Vector3(0, 1, 0), 1000.0f), false, {} },
        { "parallel", Ray(Vector3(0, 10, 0), Vector3(1, 0, 0), 1000.0f), false, {} },
        { "too short", Ray(Vector3(0, 10, 0), Vector3(0, -1, 0), 4.9f), false, {} },
        { "starting below", Ray(Vector3(0, 4, 0), Vector3(0, -1, 0), 10.0f), false, {} },
    };
    for (const auto& c : cases) {
        Vector3 hit(-7, -7, -7);
        EXPECT_EQ(ground.IntersectRay(c.ray, hit), c.hits) << c.name;
        if (c.hits) {
            ExpectNear(hit, c.at);
        }
    }
}

TEST(Plane, IntersectsRayLeavesOutAHitAtTheVeryEnd)
{
    const Plane ground(Vector3(0, 1, 0), 5.0f);
    const Ray endsOnTheGround(Vector3(0, 10, 0), Vector3(0, -1, 0), 5.0f);
    Vector3 hit;
    EXPECT_TRUE(ground.IntersectRay(endsOnTheGround, hit));
    EXPECT_FALSE(ground.IntersectsRay(endsOnTheGround));
    EXPECT_TRUE(ground.IntersectsRay(Ray(Vector3(0, 10, 0), Vector3(0, -1, 0), 5.01f)));
    EXPECT_FALSE(ground.IntersectsRay(Ray(Vector3(0, 10, 0), Vector3(0, 1, 0), 100.0f)));
    EXPECT_FALSE(ground.IntersectsRay(Ray(Vector3(0, 10, 0), Vector3(1, 0, 0), 100.0f)));
    EXPECT_FALSE(ground.IntersectsRay(Ray(Vector3(0, 4, 0), Vector3(0, -1, 0), 100.0f)));
}
