// A box collision shape: half extents around a local placement in the
// archetype's model space (the box's rotation and centre), placed in the
// world by each SetTransform.
//
// Placing scales the local centre and the half extents per axis but never
// the rotation, so a box scaled (2, 1, 1) stays square-cornered. Pushes and
// hits point out of the box.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/OrientedBox.h"
#include "Library/World/Collision/CollisionPrimitive.h"

class CollisionPrimitiveBox : public CollisionPrimitive
{
public:
    CollisionPrimitiveBox(const Matrix4& localTransform, const Vector3& halfExtents);

    void SetTransform(const Matrix4& world, const Vector3& scale) override;
    bool IntersectsBox(const OrientedBox& box) const override;
    bool IntersectsRay(const Ray& ray) const override;
    bool IntersectsSphere(const Sphere& sphere) const override;
    bool CollideSphere(const Sphere& sphere, CollisionContact& out) const override;
    bool CollideShape(const Capsule2D& capsule, CollisionContact& out) const override;
    bool IntersectRay(const Ray& ray, CollisionContact& out) const override;
    bool ContainsPoint(const Vector3& point) const override;
    void RenderDebug(const Color& color) const override;
    void ExtendBounds(AABB& bounds) const override;

    const Vector3& GetHalfExtents() const { return halfExtents; }
    const Matrix4& GetLocalTransform() const { return localTransform; }
    const OrientedBox& GetWorldBox() const { return worldBox; }

private:
    Vector3 halfExtents;
    Matrix4 localTransform;
    OrientedBox worldBox;
};
