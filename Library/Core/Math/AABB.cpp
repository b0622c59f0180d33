/*
 * Grows an axis-aligned box around points and answers overlap questions about it. The other Extend
 * forms feed their points to the single-point one, which widens min and max per axis. The tests
 * compare axis by axis with the faces included.
 */
#include "Library/Core/Math/AABB.h"

#include <algorithm>
#include <cstdio>

#include "Library/Core/Math/Ray.h"

void AABB::Extend(const Vector3& p)
{
    min = Vector3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vector3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

void AABB::Extend(const AABB& o)
{
    Extend(o.min);
    Extend(o.max);
}

void AABB::Extend(const float* points, int count)
{
    if (points == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Extend(Vector3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]));
    }
}

bool AABB::Intersects(const AABB& o) const
{
    // Boxes are apart as soon as one axis separates them. The strict comparisons let touching
    // boxes pass: 0..1 and 1..2 meet at 1.
    return !(
        min.x > o.max.x || o.min.x > max.x || min.y > o.max.y || o.min.y > max.y || min.z > o.max.z || o.min.z > max.z);
}

bool AABB::Contains(const Vector3& p) const
{
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

bool AABB::IntersectsRay(const Ray& ray) const
{
    const Vector3 reach = ray.direction * ray.length;
    // Per axis, where the segment enters that axis' slab; -1 when it starts
    // inside the slab.
    float entry[3];
    bool insideAll = true;
    for (int k = 0; k < 3; ++k) {
        const float o = ray.origin[k];
        const float d = reach[k];
        const float low = min[k];
        const float high = max[k];
        entry[k] = -1.0f;
        if (o < low) {
            // Also rejects a segment that runs away from the slab or parallel to it, so d is above
            // 0 in the division. From -2 with reach 8, a slab starting at 0 is entered at 2 / 8 =
            // 0.25.
            if (low - o > d) {
                return false;
            }
            entry[k] = (low - o) / d;
            insideAll = false;
        } else if (o > high) {
            // The mirrored case: both sides are negative, and d is below 0 when it divides.
            if (high - o < d) {
                return false;
            }
            entry[k] = (high - o) / d;
            insideAll = false;
        }
    }
    if (insideAll) {
        return true;
    }
    // The last slab entered decides: the point there must lie within the
    // other two slabs.
    int last = 0;
    for (int k = 1; k < 3; ++k) {
        if (entry[k] > entry[last]) {
            last = k;
        }
    }
    const float t = entry[last];
    for (int k = 0; k < 3; ++k) {
        if (k == last) {
            continue;
        }
        // For the box 0..1, origin (-2, -1, 0.5) and reach (8, 2, 0), the entries are 0.25, 0.5
        // and -1. At t = 0.5, x is 2, outside the box, so the segment misses. The deciding axis is
        // skipped because its point lies on the face, where rounding could put it just outside.
        const float at = ray.origin[k] + reach[k] * t;
        if (at < min[k] || at > max[k]) {
            return false;
        }
    }
    return true;
}

void AABB::GetCorners(Vector3 (&corners)[8]) const
{
    const float zs[2] = { min.z, max.z };
    for (int face = 0; face < 2; ++face) {
        corners[face * 4 + 0] = Vector3(min.x, min.y, zs[face]);
        corners[face * 4 + 1] = Vector3(max.x, min.y, zs[face]);
        corners[face * 4 + 2] = Vector3(max.x, max.y, zs[face]);
        corners[face * 4 + 3] = Vector3(min.x, max.y, zs[face]);
    }
}

void AABB::Print(const char* title) const
{
    std::printf("%s{\n", title);
    min.Print("   MinVertex");
    max.Print("   MaxVertex");
    std::printf("}\n");
}
