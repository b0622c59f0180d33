/*
 * Tests rays and spheres against one triangle at a time. EnterTriangle narrows
 * IntersectRayTriangle's endless line to the ray's segment and builds a contact from the weights.
 * CollideSphereTriangle tries the face first, through StrictlyInside, and falls back on
 * IntersectSphereLine for the three edge lines. Outputs have a meaning only when the answer is
 * true.
 */
#include "Library/World/Collision/TriangleCollision.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Plane.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"

#include <cmath>

namespace {

// Whether p, on the plane of the triangle, lies strictly inside it.
bool StrictlyInside(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    // Solves p = a + u (c - a) + v (b - a) by dot products; a point exactly on an edge does not
    // count and is left to the edge lines.
    const Vector3 alongC = c - a;
    const Vector3 alongB = b - a;
    const Vector3 toP = p - a;
    const float cc = alongC.Dot(alongC);
    const float cb = alongC.Dot(alongB);
    const float cp = alongC.Dot(toP);
    const float bb = alongB.Dot(alongB);
    const float bp = alongB.Dot(toP);
    const float inverse = 1.0f / (cc * bb - cb * cb);
    const float u = (bb * cp - cb * bp) * inverse;
    const float v = (cc * bp - cb * cp) * inverse;
    return u > 0.0f && v > 0.0f && u + v < 1.0f;
}

} // namespace

bool IntersectRayTriangle(
    const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, float& t, float& weightB, float& weightA)
{
    const Vector3 edgeA = a - c;
    const Vector3 edgeB = b - c;
    const Vector3 p = ray.direction.Cross(edgeB);
    const float det = p.Dot(edgeA);
    // det is positive only for a ray running against the front, so this drops rays from behind and
    // edge-on ones. Since det is positive from here on, u and v can be compared with it undivided.
    if (det < Epsilon)
        return false;
    const Vector3 s = ray.origin - c;
    const float u = s.Dot(p);
    if (u < 0.0f || u > det)
        return false;
    const Vector3 q = s.Cross(edgeA);
    const float v = ray.direction.Dot(q);
    if (v < 0.0f || u + v > det)
        return false;
    t = edgeB.Dot(q) / det;
    weightB = v / det;
    weightA = u / det;
    return true;
}

bool EnterTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, CollisionContact& entry)
{
    float t;
    float weightB;
    float weightA;
    if (!IntersectRayTriangle(ray, a, b, c, t, weightB, weightA) || t < 0.0f || t > ray.length)
        return false;
    entry.point = a * weightA + b * weightB + c * (1.0f - weightA - weightB);
    entry.normal = (b - a).UnitCross(c - a);
    // Measured against the normal: a ray of length 10 that meets the face head-on at t = 4 gets
    // depth 6.
    entry.depth = (entry.point - (ray.origin + ray.direction * ray.length)).Dot(entry.normal);
    return true;
}

bool CollideSphereTriangle(const Sphere& sphere, const Vector3& a, const Vector3& b, const Vector3& c, float& depth,
    Vector3& point, Vector3& normal)
{
    const Plane plane(a, b, c);
    const float distance = plane.SignedDistance(sphere.centre);
    if (distance < 0.0f || distance > sphere.radius)
        return false;
    // Radius 5 with the centre 3 in front of the plane gives depth 2. These face values are
    // replaced below if an edge line is nearer the truth.
    depth = sphere.radius - distance;
    normal = plane.GetNormal();
    point = sphere.centre - plane.GetNormal() * distance;
    if (StrictlyInside(point, a, b, c))
        return true;

    const Vector3* const edges[3][2] = { { &a, &b }, { &a, &c }, { &b, &c } };
    bool found = false;
    float nearest = 0.0f;
    for (const auto& edge : edges) {
        Vector3 onLine;
        if (!IntersectSphereLine(sphere, *edge[0], *edge[1], onLine))
            continue;
        const float squared = (sphere.centre - onLine).LengthSquared();
        // Strictly less, so the first of equally near lines wins.
        if (!found || squared < nearest) {
            found = true;
            nearest = squared;
            point = onLine;
        }
    }
    if (!found)
        return false;
    normal = sphere.centre - point;
    normal.Normalize();
    depth = sphere.radius - std::sqrt(nearest);
    return true;
}

bool IntersectSphereLine(const Sphere& sphere, const Vector3& a, const Vector3& b, Vector3& point)
{
    const Vector3 line = b - a;
    // k is not clamped to 0 .. 1: with a = (0, 0, 0), b = (2, 0, 0) and a centre at (5, 1, 0), k =
    // 2.5 and the point is (5, 0, 0), past b.
    const float k = (sphere.centre - a).Dot(line) / line.LengthSquared();
    const Vector3 nearest = a + line * k;
    // Written so that a degenerate edge (a == b, no line at all) misses.
    if (!((sphere.centre - nearest).LengthSquared() <= sphere.radius * sphere.radius))
        return false;
    point = nearest;
    return true;
}
