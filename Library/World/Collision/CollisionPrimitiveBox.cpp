#include "Library/World/Collision/CollisionPrimitiveBox.h"

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/World/Collision/TriangleCollision.h"

#include <cmath>

namespace {

// The box's faces as corner quads (corner order of OrientedBox), in the
// order -z, +x, +z, -x, +y, -y. Each quad p0..p3 makes the triangles
// (p0, p1, p2) and (p0, p2, p3), wound so that (third - first) x
// (second - first) points out of the box.
constexpr int FaceCorners[6][4] = {
    { 0, 1, 2, 3 },
    { 1, 5, 6, 2 },
    { 4, 7, 6, 5 },
    { 0, 3, 7, 4 },
    { 3, 2, 6, 7 },
    { 0, 4, 5, 1 },
};

// The corner of the box nearest to point; the first of equally near ones.
Vector3 NearestCorner(const OrientedBox& box, const Vector3& point)
{
    Vector3 corners[8];
    box.GetCorners(corners);
    int nearest = 0;
    for (int i = 1; i < 8; ++i) {
        if ((corners[i] - point).LengthSquared() < (corners[nearest] - point).LengthSquared())
            nearest = i;
    }
    return corners[nearest];
}

} // namespace

CollisionPrimitiveBox::CollisionPrimitiveBox(const Matrix4& localTransform, const Vector3& halfExtents)
    : halfExtents(halfExtents)
    , localTransform(localTransform)
    , worldBox(localTransform, halfExtents)
{
}

void CollisionPrimitiveBox::SetTransform(const Matrix4& world, const Vector3& scale)
{
    Matrix4 placed = localTransform;
    placed.SetTranslation(placed.m[12] * scale.x, placed.m[13] * scale.y, placed.m[14] * scale.z);
    worldBox.Set(placed * world, halfExtents * scale);
}

bool CollisionPrimitiveBox::IntersectsBox(const OrientedBox& box) const
{
    return worldBox.Intersects(box);
}

bool CollisionPrimitiveBox::IntersectsRay(const Ray& ray) const
{
    return worldBox.IntersectsSegment(ray, false);
}

bool CollisionPrimitiveBox::IntersectsSphere(const Sphere& sphere) const
{
    return worldBox.IntersectsSphere(sphere);
}

bool CollisionPrimitiveBox::CollideSphere(const Sphere& sphere, CollisionContact& out) const
{
    Vector3 axes[3];
    worldBox.GetAxes(axes);
    const Vector3& half = worldBox.GetHalfExtents();
    const Vector3 centre = worldBox.GetCenter();
    const Vector3 d = centre - sphere.centre;
    float best = 1000000.0f;
    Vector3 push;
    // The sphere's separation along an axis: false when it clears the reach,
    // else the shallowest overlap so far wins.
    const auto overlap = [&](const Vector3& axis, float reach) {
        const float e = d.Dot(axis);
        const float sign = e < 0.0f ? -1.0f : 1.0f;
        if (std::fabs(e) > reach)
            return false;
        if (reach - std::fabs(e) < best) {
            best = reach - std::fabs(e);
            push = axis * sign;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!overlap(axes[i], half[i] + sphere.radius))
            return false;
    }
    // Off the edges and corners the face axes cannot separate: the axis
    // towards the nearest corner can.
    Vector3 n = NearestCorner(worldBox, sphere.centre) - sphere.centre;
    n.Normalize();
    const float reach = std::fabs(n.Dot(axes[0])) * half.x + std::fabs(n.Dot(axes[1])) * half.y
        + std::fabs(n.Dot(axes[2])) * half.z + sphere.radius;
    if (!overlap(n, reach))
        return false;
    out.depth = best;
    out.normal = -push;
    out.point = centre;
    return true;
}

bool CollisionPrimitiveBox::CollideShape(const Capsule2D& capsule, CollisionContact& out) const
{
    if (!capsule.IntersectsBox(worldBox, out.normal))
        return false;
    out.depth = out.normal.Length();
    return true;
}

bool CollisionPrimitiveBox::IntersectRay(const Ray& ray, CollisionContact& out) const
{
    Vector3 corners[8];
    worldBox.GetCorners(corners);
    float best = 100000.0f;
    bool hit = false;
    for (const auto& face : FaceCorners) {
        for (int half = 0; half < 2; ++half) {
            // Of the faces the segment enters (two only across an edge) the
            // one its end lies least behind wins.
            CollisionContact entry;
            if (EnterTriangle(ray, corners[face[0]], corners[face[2 + half]], corners[face[1 + half]], entry)
                && entry.depth < best) {
                best = entry.depth;
                out = entry;
                hit = true;
            }
        }
    }
    return hit;
}

bool CollisionPrimitiveBox::ContainsPoint(const Vector3& point) const
{
    return worldBox.Contains(point);
}

void CollisionPrimitiveBox::RenderDebug(const Color&) const { }

void CollisionPrimitiveBox::ExtendBounds(AABB& bounds) const
{
    Vector3 corners[8];
    worldBox.GetCorners(corners);
    for (const Vector3& corner : corners)
        bounds.Extend(corner);
}
