/*
 * Builds planes and sorts points and spheres by the sign of SignedDistance. Both ray tests go
 * through RayParameter and differ only in how they treat the ray's end.
 */
#include "Library/Core/Math/Plane.h"

#include <cmath>
#include <cstdio>

#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"

Plane::Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2)
    : normal((p1 - p0).UnitCross(p2 - p0))
    , d(-normal.Dot(p0))
{
}

int Plane::ClassifyPoint(const Vector3& p) const
{
    const float s = SignedDistance(p);
    return s > 0.0f ? InFront : s < 0.0f ? Behind : On;
}

int Plane::ClassifySphere(const Sphere& sphere) const
{
    const float s = SignedDistance(sphere.centre);
    // Comparing with the radius needs a unit normal, since SignedDistance grows with the normal's
    // length.
    if (std::fabs(s) <= sphere.radius) {
        return On;
    }
    return s < 0.0f ? Behind : InFront;
}

void Plane::Normalize()
{
    const float inverse = 1.0f / normal.Length();
    normal *= inverse;
    d *= inverse;
}

bool Plane::RayParameter(const Ray& ray, float& t) const
{
    const float q = normal.Dot(ray.direction);
    if (!(q < -Epsilon)) {
        return false;
    }
    // With normal (0, 1, 0), d = 2 and a ray from (0, 10, 0) straight down, q is -1 and t is (2 -
    // 10) / -1 = 8, which puts the hit at height 2.
    t = (d - normal.Dot(ray.origin)) / q;
    return t >= 0.0f;
}

bool Plane::IntersectRay(const Ray& ray, Vector3& hit) const
{
    float t = 0.0f;
    if (!RayParameter(ray, t) || t > ray.length) {
        return false;
    }
    hit = ray.origin + ray.direction * t;
    return true;
}

bool Plane::IntersectsRay(const Ray& ray) const
{
    float t = 0.0f;
    return RayParameter(ray, t) && t < ray.length;
}

void Plane::Print(const char* title) const
{
    std::printf("%s: %f %f %f %f\n", title, normal.x, normal.y, normal.z, d);
}
