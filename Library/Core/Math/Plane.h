// Plane: a normal and a distance d. Its signed distance of a point p is
// normal . p + d, positive in front. The exception is IntersectRay, which
// solves normal . p = d: ground picking builds its planes for that form, with
// d the ground height.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Ray;
class Sphere;

class Plane
{
public:
    // ClassifyPoint and ClassifySphere answers.
    static constexpr int On = 0;
    static constexpr int InFront = 1;
    static constexpr int Behind = 2;

    Plane() = default;
    Plane(const Vector3& normal, float d)
        : normal(normal)
        , d(d)
    {
    }
    Plane(float a, float b, float c, float d)
        : normal(a, b, c)
        , d(d)
    {
    }
    // Through three points, facing where (p1 - p0) x (p2 - p0) points.
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2);

    void Set(float a, float b, float c, float newD) { *this = Plane(a, b, c, newD); }
    void SetNormal(const Vector3& newNormal) { normal = newNormal; }
    void SetDistance(float newD) { d = newD; }
    const Vector3& GetNormal() const { return normal; }
    float GetDistance() const { return d; }

    float SignedDistance(const Vector3& p) const { return normal.Dot(p) + d; }
    // InFront, Behind, or On when exactly on the plane.
    int ClassifyPoint(const Vector3& p) const;
    // On when the sphere touches or cuts the plane, else InFront or Behind.
    int ClassifySphere(const Sphere& s) const;

    // Divides normal and d by the normal's length (no zero check).
    void Normalize();

    // Where a ray running against the normal meets normal . p = d within its
    // length; rays along or parallel to the plane miss.
    bool IntersectRay(const Ray& ray, Vector3& hit) const;
    // The same test without the hit point, and a hit exactly at the end of
    // the ray does not count.
    bool IntersectsRay(const Ray& ray) const;

    // "title: a b c d" on standard output.
    void Print(const char* title) const;

private:
    // Where along a ray running against the normal it meets normal . p = d;
    // false for other rays and for meetings behind the origin.
    bool RayParameter(const Ray& ray, float& t) const;

    Vector3 normal { 1.0f, 0.0f, 0.0f };
    float d = 1.0f;
};
