// AABB: an axis-aligned box of a minimum and a maximum corner, the bounds of
// meshes and models and the unit of frustum culling. The empty box has its
// minimum far above its maximum, so the first Extend sets both. Touching
// boxes intersect, and points on a face are contained.
//
// Corner order (GetCorners, and everything that walks corners): the low-z
// face (-x -y), (+x -y), (+x +y), (-x +y), then the same on the high-z face.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Ray;

class AABB
{
public:
    Vector3 min { 10000.0f, 10000.0f, 10000.0f };
    Vector3 max { -10000.0f, -10000.0f, -10000.0f };

    AABB() = default;
    AABB(const Vector3& min, const Vector3& max)
        : min(min)
        , max(max)
    {
    }

    void Reset() { *this = AABB(); }
    // Nothing extended it yet (or a minimum lies above its maximum).
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Extend(const Vector3& p);
    void Extend(const AABB& o);
    // count points stored as packed x, y, z floats; a null pointer adds none.
    void Extend(const float* points, int count);

    Vector3 GetCenter() const { return (min + max) * 0.5f; }
    Vector3 GetSize() const { return max - min; }

    bool Intersects(const AABB& o) const;
    bool Contains(const Vector3& p) const;
    bool Contains(const AABB& o) const { return Contains(o.min) && Contains(o.max); }
    // Whether the segment of the ray meets the box; a ray starting inside
    // always does, even of length 0.
    bool IntersectsRay(const Ray& ray) const;

    void GetCorners(Vector3 (&corners)[8]) const;

    // "title{", the two corners as Vector3::Print lines, "}" on standard
    // output.
    void Print(const char* title) const;
};
