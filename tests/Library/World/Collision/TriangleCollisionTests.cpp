// The one-sided ray and sphere tests against single triangles, and the ray
// through a screen point.
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/World/Collision/ScreenRay.h"
#include "Library/World/Collision/TriangleCollision.h"
#include "tests/Library/Core/Math/MathExpectations.h"
#include "tests/Library/Graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A triangle in the ground plane whose front, (b - a) x (c - a), faces up.
const Vector3 A(0.0f, 0.0f, 0.0f);
const Vector3 B(0.0f, 0.0f, 1.0f);
const Vector3 C(1.0f, 0.0f, 0.0f);

TEST(IntersectRayTriangle, OnlyRaysComingFromTheFrontMeetTheTriangle)
{
    float t = -1.0f;
    float weightB = -1.0f;
    float weightA = -1.0f;
    ASSERT_TRUE(IntersectRayTriangle(
        Ray(Vector3(0.25f, 2.0f, 0.5f), Vector3(0.0f, -1.0f, 0.0f), 10.0f), A, B, C, t, weightB, weightA));
    EXPECT_FLOAT_EQ(t, 2.0f);
    ExpectNear(A * weightA + B * weightB + C * (1.0f - weightA - weightB), Vector3(0.25f, 0.0f, 0.5f));
    // The range is the caller's: a triangle behind the origin is met at a
    // negative t.
    ASSERT_TRUE(IntersectRayTriangle(
        Ray(Vector3(0.25f, -2.0f, 0.5f), Vector3(0.0f, -1.0f, 0.0f), 1.0f), A, B, C, t, weightB, weightA));
    EXPECT_FLOAT_EQ(t, -2.0f);

    const Ray misses[] = {
        Ray(Vector3(0.25f, -2.0f, 0.5f), Vector3(0.0f, 1.0f, 0.0f), 10.0f), // from behind
        Ray(Vector3(-1.0f, 0.0f, 0.2f), Vector3(1.0f, 0.0f, 0.0f), 10.0f), // edge-on
        Ray(Vector3(0.75f, 2.0f, 0.75f), Vector3(0.0f, -1.0f, 0.0f), 10.0f), // beside it
    };
    for (const Ray& ray : misses)
        EXPECT_FALSE(IntersectRayTriangle(ray, A, B, C, t, weightB, weightA));
}

TEST(CollideSphereTriangle, TheFaceOrTheNearestEdgeLinePushesTheSphereOutInFront)
{
    float depth = 0.0f;
    Vector3 point;
    Vector3 normal;
    ASSERT_TRUE(CollideSphereTriangle(Sphere(Vector3(0.25f, 0.2f, 0.25f), 0.5f), A, B, C, depth, point, normal));
    EXPECT_FLOAT_EQ(depth, 0.3f);
    ExpectNear(point, Vector3(0.25f, 0.0f, 0.25f));
    ExpectNear(normal, Vector3(0.0f, 1.0f, 0.0f));

    // Beside the extension of edge ab, past corner b: that edge's line.
    ASSERT_TRUE(CollideSphereTriangle(Sphere(Vector3(-0.3f, 0.2f, 3.0f), 0.5f), A, B, C, depth, point, normal));
    ExpectNear(point, Vector3(0.0f, 0.0f, 3.0f));
    const Vector3 away(-0.3f, 0.2f, 0.0f);
    ExpectNear(normal, away / away.Length());
    EXPECT_NEAR(depth, 0.5f - away.Length(), 1e-5f);

    const Sphere misses[] = {
        Sphere(Vector3(0.25f, -0.01f, 0.25f), 5.0f), // centre just behind, however deep
        Sphere(Vector3(0.25f, 0.6f, 0.25f), 0.5f), // above, out of reach
        Sphere(Vector3(3.0f, 0.1f, 3.0f), 0.5f), // in front but beside every edge line
    };
    for (const Sphere& sphere : misses)
        EXPECT_FALSE(CollideSphereTriangle(sphere, A, B, C, depth, point, normal));
}

TEST(IntersectSphereLine, TheWholeLineCountsAndADegenerateOneNever)
{
    Vector3 point;
    ASSERT_TRUE(IntersectSphereLine(Sphere(Vector3(5.0f, 0.5f, 0.0f), 1.0f), A, C, point));
    ExpectNear(point, Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(IntersectSphereLine(Sphere(Vector3(5.0f, 1.5f, 0.0f), 1.0f), A, C, point));
    EXPECT_FALSE(IntersectSphereLine(Sphere(A, 1.0f), A, A, point));
}

class ScreenToWorldRayTest : public GraphicsTest
{
};

TEST_F(ScreenToWorldRayTest, TheRayStartsAtTheEyeAndRunsThroughThePoint)
{
    const Vector3 eye(1.0f, 2.0f, 3.0f);
    graphics->SetMatrix(
        Matrix4::LookDirection(eye, Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f)), MatrixStack::View);
    // A quarter turn of view each way: the screen's edges lie at 45 degrees.
    graphics->SetMatrix(Matrix4::PerspectiveFov(HalfPi, 1.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
    const struct
    {
        Vector2 screen;
        Vector3 direction;
    } cases[] = {
        { Vector2(512.0f, 384.0f), Vector3(0.0f, 0.0f, 1.0f) },
        { Vector2(1024.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f) / std::sqrt(3.0f) },
        { Vector2(0.0f, 768.0f), Vector3(-1.0f, -1.0f, 1.0f) / std::sqrt(3.0f) },
    };
    for (const auto& c : cases) {
        const Ray ray = ScreenToWorldRay(c.screen, 50.0f);
        ExpectNear(ray.origin, eye);
        ExpectNear(ray.direction, c.direction);
        EXPECT_FLOAT_EQ(ray.length, 50.0f);
    }
}

} // namespace
