// A sphere collision shape: a centre and radius in the archetype's model
// space, placed in the world by each SetTransform. A scaled sphere stays
// round: its radius grows by the largest of the three scale factors.
#pragma once

#include "Library/Core/Math/Sphere.h"
#include "Library/World/Collision/CollisionPrimitive.h"

class CollisionPrimitiveSphere : public CollisionPrimitive
{
public:
    CollisionPrimitiveSphere(const Vector3& centre, float radius);

    void SetTransform(const Matrix4& world, const Vector3& scale) override;
    bool IntersectsBox(const OrientedBox& box) const override;
    // Ignores the ray's length: only whether the ray points at the sphere.
    bool IntersectsRay(const Ray& ray) const override;
    bool IntersectsSphere(const Sphere& sphere) const override;
    // The contact is the circle where the two spheres meet: its centre, and
    // its radius as the depth. A sphere so deep inside the other that the
    // circle would lie beyond either centre gets none.
    bool CollideSphere(const Sphere& sphere, CollisionContact& out) const override;
    bool CollideShape(const Capsule2D& capsule, CollisionContact& out) const override;
    // Respects the ray's length; a segment that starts inside takes the
    // point where the line leaves the sphere, even beyond the segment.
    bool IntersectRay(const Ray& ray, CollisionContact& out) const override;
    bool ContainsPoint(const Vector3& point) const override;
    void RenderDebug(const Color& color) const override;
    void ExtendBounds(AABB& bounds) const override;

    const Vector3& GetLocalCentre() const { return localCentre; }
    float GetLocalRadius() const { return localRadius; }
    const Sphere& GetWorldSphere() const { return worldSphere; }

private:
    Vector3 localCentre;
    float localRadius;
    Sphere worldSphere;
};
