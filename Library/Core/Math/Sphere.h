// Sphere: a bounding or collision sphere. Touching counts as intersecting.
#pragma once

#include "Library/Core/Math/Vector3.h"

class AABB;
class Ray;

class Sphere
{
public:
    Vector3 centre;
    float radius = 0.0f;

    Sphere() = default;
    Sphere(const Vector3& centre, float radius)
        : centre(centre)
        , radius(radius)
    {
    }

    void Clear() { *this = Sphere(); }
    void Translate(const Vector3& d) { centre += d; }

    bool Intersects(const Sphere& o) const;
    bool Intersects(const AABB& box) const;
    bool Contains(const Vector3& p) const { return (p - centre).LengthSquared() <= radius * radius; }
    // Whether the infinite forward line of the ray meets the sphere: the ray's
    // length is not used.
    bool IntersectsRay(const Ray& ray) const;

    // The sphere around the mean of count packed x, y, z points that reaches
    // the farthest one. No points give the cleared sphere.
    static void FromPoints(const float* points, int count, Sphere& out);
    // FromPoints of the box's eight corners.
    static void FromBox(const AABB& box, Sphere& out);
    // Grows this sphere to the smallest one enclosing both.
    void Merge(const Sphere& o);
};
