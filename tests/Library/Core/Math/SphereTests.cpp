#include "Library/Core/Math/Sphere.h"

#include <gtest/gtest.h>

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Ray.h"
#include "MathExpectations.h"

TEST(Sphere, TouchingCountsAsIntersecting)
{
    const Sphere s(Vector3(0, 0, 0), 1.0f);
    EXPECT_TRUE(s.Intersects(Sphere(Vector3(3, 0, 0), 2.0f)));
    EXPECT_FALSE(s.Intersects(Sphere(Vector3(3, 0, 0), 1.9f)));
    EXPECT_TRUE(s.Contains(Vector3(0, -1, 0)));
    EXPECT_FALSE(s.Contains(Vector3(0.8f, -0.8f, 0)));

    const AABB box(Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_FALSE(s.Intersects(box));
    EXPECT_TRUE(Sphere(Vector3(0, 0, 0), 1.75f).Intersects(box));
    EXPECT_TRUE(Sphere(Vector3(1.5f, 1.5f, 1.5f), 0.1f).Intersects(box));
}

TEST(Sphere, RayTestIgnoresTheRayLength)
{
    const Sphere s(Vector3(0, 0, 10), 1.0f);
    EXPECT_TRUE(s.IntersectsRay(Ray(Vector3(0, 0, -1000), Vector3(0, 0, 1), 0.5f)));
    EXPECT_TRUE(s.IntersectsRay(Ray(Vector3(0.9f, 0, 0), Vector3(0, 0, 1), 1.0f)));
    EXPECT_FALSE(s.IntersectsRay(Ray(Vector3(1.1f, 0, 0), Vector3(0, 0, 1), 100.0f)));
    EXPECT_FALSE(s.IntersectsRay(Ray(Vector3(0, 0, 0), Vector3(0, 0, -1), 100.0f)));
    EXPECT_TRUE(s.IntersectsRay(Ray(Vector3(0, 0, 10.5f), Vector3(0, 0, -1), 0.0f)));
}

TEST(Sphere, FromPointsCentresOnTheMean)
{
    const float points[] = { 0, 0, 0, 4, 0, 0, 2, 3, 0, 2, -3, 0 };
    Sphere s;
    Sphere::FromPoints(points, 4, s);
    EXPECT_EQ(s.centre, Vector3(2, 0, 0));
    EXPECT_EQ(s.radius, 3.0f);
}

TEST(Sphere, FromNoPointsIsTheClearedSphere)
{
    // A mesh without vertices must not give a NaN centre.
    Sphere s(Vector3(1, 2, 3), 4.0f);
    const float point[] = { 5, 5, 5 };
    Sphere::FromPoints(point, 0, s);
    EXPECT_EQ(s.centre, Vector3());
    EXPECT_EQ(s.radius, 0.0f);
    Sphere::FromPoints(nullptr, 3, s);
    EXPECT_EQ(s.radius, 0.0f);
}

TEST(Sphere, MergeEnclosesBoth)
{
    const Sphere big(Vector3(0, 0, 0), 5.0f);
    const Sphere small(Vector3(1, 1, 0), 1.0f);
    Sphere merged = big;
    merged.Merge(small);
    EXPECT_EQ(merged.centre, big.centre);
    EXPECT_EQ(merged.radius, big.radius);
    merged = small;
    merged.Merge(big);
    EXPECT_EQ(merged.centre, big.centre);
    EXPECT_EQ(merged.radius, big.radius);

    merged = Sphere(Vector3(-2, 0, 0), 1.0f);
    merged.Merge(Sphere(Vector3(4, 0, 0), 2.0f));
    ExpectNear(merged.centre, Vector3(1.5f, 0, 0));
    EXPECT_FLOAT_EQ(merged.radius, 4.5f);
}
