// A solid collision shape of a terrain archetype: a box or a sphere in the
// archetype's model space. The archetype owns it and every element of that
// archetype shares it: before each question an element places it in the
// world with SetTransform (its world matrix and its scale), then asks.
//
// Contract:
// - The Intersects questions answer overlap only; touching counts.
// - CollideSphere and IntersectRay fill a contact only when they answer
//   true. CollideShape writes the push into x and z of the contact's normal
//   (its y stays as the caller left it) and the push's length into depth;
//   it never writes the point.
// - Shapes are not thread-safe: the placement is shared state.
#pragma once

#include "Library/World/Collision/CollisionContact.h"

class AABB;
class Capsule2D;
class Color;
class Matrix4;
class OrientedBox;
class Ray;
class Sphere;

class CollisionPrimitive
{
public:
    virtual ~CollisionPrimitive() = default;

    virtual void SetTransform(const Matrix4& world, const Vector3& scale) = 0;
    virtual bool IntersectsBox(const OrientedBox& box) const = 0;
    virtual bool IntersectsRay(const Ray& ray) const = 0;
    virtual bool IntersectsSphere(const Sphere& sphere) const = 0;
    // Pushes the sphere out of this shape.
    virtual bool CollideSphere(const Sphere& sphere, CollisionContact& out) const = 0;
    // Pushes the capsule out of this shape.
    virtual bool CollideShape(const Capsule2D& capsule, CollisionContact& out) const = 0;
    // Where the ray's segment enters this shape.
    virtual bool IntersectRay(const Ray& ray, CollisionContact& out) const = 0;
    virtual bool ContainsPoint(const Vector3& point) const = 0;
    // The game draws no collision shapes.
    virtual void RenderDebug(const Color& color) const = 0;
    // Grows the box to hold the placed shape.
    virtual void ExtendBounds(AABB& bounds) const = 0;
};
