/*
 * Answers overlap, push and ray questions for a sphere placed in the world. SetTransform derives
 * worldSphere from the model-space centre and radius, and the questions are answered from
 * worldSphere alone, so an answer holds for the placement set last. Plain overlap tests and the
 * capsule push are handed to the math classes, while the sphere contact and the ray's meeting
 * point are worked out here.
 */
#include "Library/World/Collision/CollisionPrimitiveSphere.h"

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/OrientedBox.h"
#include "Library/Core/Math/Ray.h"

#include <algorithm>
#include <cmath>

CollisionPrimitiveSphere::CollisionPrimitiveSphere(const Vector3& centre, float radius)
    : localCentre(centre)
    , localRadius(radius)
    , worldSphere(centre, radius)
{
}

void CollisionPrimitiveSphere::SetTransform(const Matrix4& world, const Vector3& scale)
{
    // Starts from the local values, so repeated calls do not pile up. A local radius of 2 at scale
    // (1, 3, 1) becomes 6.
    world.TransformPoint(worldSphere.centre, localCentre * scale);
    worldSphere.radius = localRadius * std::max({ scale.x, scale.y, scale.z });
}

bool CollisionPrimitiveSphere::IntersectsBox(const OrientedBox& box) const
{
    return box.IntersectsSphere(worldSphere);
}

bool CollisionPrimitiveSphere::IntersectsRay(const Ray& ray) const
{
    return worldSphere.IntersectsRay(ray);
}

bool CollisionPrimitiveSphere::IntersectsSphere(const Sphere& sphere) const
{
    return worldSphere.Intersects(sphere);
}

bool CollisionPrimitiveSphere::CollideSphere(const Sphere& sphere, CollisionContact& out) const
{
    const float R = worldSphere.radius;
    const float r = sphere.radius;
    const Vector3 v = sphere.centre - worldSphere.centre;
    out.normal = v;
    const float d2 = v.LengthSquared();
    // Centres that coincide leave no direction to push in.
    if (d2 > (r + R) * (r + R) || d2 <= 0.0f)
        return false;
    // Where the plane of the meeting circle cuts v, as a share of v.
    const float k = ((R * R - r * r) / d2 + 1.0f) * 0.5f;
    // Turns down spheres that overlap but whose circle lies beyond a centre: R = 5, r = 1 and
    // centres 4.5 apart give k = 1.09.
    if (k < 0.0f || k > 1.0f)
        return false;
    // Pythagoras gives the circle's squared radius: R = r = 5 with centres 6 apart make k = 0.5
    // and q = 25 - 9 = 16, so the depth is 4.
    const float q = R * R - d2 * k * k;
    if (q < 0.0f)
        return false;
    out.point = worldSphere.centre + v * k;
    out.depth = std::sqrt(q);
    out.normal = v / std::sqrt(d2);
    return true;
}

bool CollisionPrimitiveSphere::CollideShape(const Capsule2D& capsule, CollisionContact& out) const
{
    if (!capsule.IntersectsSphere(worldSphere, out.normal))
        return false;
    // The capsule's push moves the sphere away; the contact's moves the
    // capsule away, from the sphere's centre towards the capsule's axis.
    out.normal.x = -out.normal.x;
    out.normal.z = -out.normal.z;
    out.depth = out.normal.Length();
    return true;
}

bool CollisionPrimitiveSphere::IntersectRay(const Ray& ray, CollisionContact& out) const
{
    const Vector3 segment = ray.direction * ray.length;
    const Vector3 m = ray.origin - worldSphere.centre;
    const float u = m.Dot(segment);
    const float lengthSquared = ray.length * ray.length;
    // Solves |m + segment t| = radius for t as a share of the segment; using length squared for
    // the segment's square needs a unit direction. Starting 5 before the centre with radius 2 and
    // length 10, u = -50 and disc = 400, so t1 = 0.3 and t2 = 0.7.
    const float disc = u * u - (m.LengthSquared() - worldSphere.radius * worldSphere.radius) * lengthSquared;
    if (disc < 0.0f)
        return false;
    float t;
    if (disc > 0.0f) {
        const float root = std::sqrt(disc);
        const float t1 = (-u - root) / lengthSquared;
        const float t2 = (root - u) / lengthSquared;
        if (t1 > 1.0f || t2 < 0.0f)
            return false;
        // t1 is where the line enters and t2 where it leaves; a negative t1 means the segment
        // starts inside.
        t = t1 >= 0.0f && (t2 > 1.0f || t1 < t2) ? t1 : t2;
    } else {
        // Written so that a segment of length 0 (no t at all) misses.
        t = -u / lengthSquared;
        if (!(t >= 0.0f && t <= 1.0f))
            return false;
    }
    out.point = ray.origin + segment * t;
    out.normal = out.point - worldSphere.centre;
    out.normal.Normalize();
    // The point lies on the surface, so this comes out at about 0.
    out.depth = (out.point - worldSphere.centre).Length() - worldSphere.radius;
    return true;
}

bool CollisionPrimitiveSphere::ContainsPoint(const Vector3& point) const
{
    return worldSphere.Contains(point);
}

void CollisionPrimitiveSphere::RenderDebug(const Color&) const { }

void CollisionPrimitiveSphere::ExtendBounds(AABB& bounds) const
{
    const Vector3 reach(worldSphere.radius, worldSphere.radius, worldSphere.radius);
    bounds.Extend(worldSphere.centre - reach);
    bounds.Extend(worldSphere.centre + reach);
}
