/*
 * Overlap tests for spheres, and the building and growing of bounding spheres. The tests compare
 * squared lengths, so they take no square root. The box test ends in Contains, and FromBox ends in
 * FromPoints, so each pair shares one rule for what is inside and how a radius is found. Only
 * FromPoints and Merge need a real distance.
 */
#include "Library/Core/Math/Sphere.h"

#include <algorithm>
#include <cmath>

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Ray.h"

bool Sphere::Intersects(const Sphere& o) const
{
    const float reach = radius + o.radius;
    return (o.centre - centre).LengthSquared() <= reach * reach;
}

bool Sphere::Intersects(const AABB& box) const
{
    // Clamping the centre to the box gives the box's nearest point; a centre already inside the
    // box is its own nearest point, at distance 0.
    const Vector3 nearest(Clamp(centre.x, box.min.x, box.max.x), Clamp(centre.y, box.min.y, box.max.y),
        Clamp(centre.z, box.min.z, box.max.z));
    return Contains(nearest);
}

bool Sphere::IntersectsRay(const Ray& ray) const
{
    const Vector3 v = ray.origin - centre;
    // Zero or less means the origin is in or on the sphere, a hit whatever the direction.
    const float g = v.LengthSquared() - radius * radius;
    if (g <= 0.0f) {
        return true;
    }
    const float along = v.Dot(ray.direction);
    // A negative value means the ray heads towards the centre. The second test is the discriminant
    // of the ray equation and holds for a unit direction: from (0, 0, -5) along +z to a radius of
    // 1 at the origin, g is 24 and along is -5, and 24 <= 25 is a hit.
    return along < 0.0f && g <= along * along;
}

void Sphere::FromBox(const AABB& box, Sphere& out)
{
    Vector3 corners[8];
    box.GetCorners(corners);
    float points[8 * 3];
    for (int i = 0; i < 8; ++i) {
        points[i * 3 + 0] = corners[i].x;
        points[i * 3 + 1] = corners[i].y;
        points[i * 3 + 2] = corners[i].z;
    }
    FromPoints(points, 8, out);
}

void Sphere::FromPoints(const float* points, int count, Sphere& out)
{
    if (points == nullptr || count <= 0) {
        out.Clear();
        return;
    }
    Vector3 sum;
    for (int i = 0; i < count; ++i) {
        sum += Vector3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    }
    // The mean is not the middle of the extent, so the sphere can be larger than the smallest one:
    // points at x = 0, 0 and 3 give centre 1 and radius 2, not 1.5.
    const Vector3 mean = sum / static_cast<float>(count);
    float farthestSquared = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 p(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
        farthestSquared = std::max(farthestSquared, (p - mean).LengthSquared());
    }
    out = Sphere(mean, std::sqrt(farthestSquared));
}

void Sphere::Merge(const Sphere& o)
{
    const Vector3 d = o.centre - centre;
    const float radiusGain = o.radius - radius;
    const float distanceSquared = d.LengthSquared();
    if (radiusGain * radiusGain >= distanceSquared) {
        // One lies inside the other.
        if (radiusGain >= 0.0f) {
            *this = o;
        }
        return;
    }
    const float distance = std::sqrt(distanceSquared);
    if (distance > Epsilon) {
        // Dividing by distance makes d a unit step. Radius 1 at x = 0 and radius 2 at x = 5 move
        // the centre by (5 + 1) / 2 = 3 and give radius 4, which spans -1 to 7.
        centre += d * ((distance + radiusGain) / (2.0f * distance));
    }
    radius = (distance + o.radius + radius) * 0.5f;
}
