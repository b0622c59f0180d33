// OrientedBox: a box of half extents around the origin of its transform,
// whose rotation rows are the box axes and whose translation is its centre.
// The world's box collision shapes are built from it.
//
// The transform is taken as a rotation (no scale); the tests read its rows as
// unit axes. Corners follow the corner order of AABB.
#pragma once

#include "Library/Core/Math/Matrix4.h"

class AABB;
class Ray;
class Sphere;

class OrientedBox
{
public:
    Matrix4 transform;
    Vector3 halfExtents;

    OrientedBox() = default;
    OrientedBox(const Matrix4& transform, const Vector3& halfExtents);
    OrientedBox(const Matrix4& transform, const Vector3& localMin, const Vector3& localMax);

    void Set(const Matrix4& newTransform, const Vector3& newHalfExtents);
    // The box from localMin to localMax in the transform's axes; its centre is
    // added to the translation along the world axes, not the rotated ones.
    void Set(const Matrix4& newTransform, const Vector3& localMin, const Vector3& localMax);
    void Set(const AABB& box, const Matrix4& newTransform);
    void SetTransform(const Matrix4& newTransform) { transform = newTransform; }

    Vector3 GetCenter() const { return transform.GetTranslation(); }
    const Vector3& GetHalfExtents() const { return halfExtents; }
    void GetAxes(Vector3 (&axes)[3]) const;
    void GetCorners(Vector3 (&corners)[8]) const;

    // Strictly inside: a point on a face is not contained.
    bool Contains(const Vector3& p) const;
    // Separating-axis tests; touching counts as intersecting.
    bool Intersects(const OrientedBox& o) const;
    // The same test over the same 15 axes; on overlap push is the shortest
    // move along one of the axes that moves this box out of o (measured in
    // the axis's unit length, cross axes included). Axes on which the centres lie within Epsilon of each
    // other offer no direction and are not chosen; with none left (the
    // centres coincide) the push is zero.
    bool Intersects(const OrientedBox& o, Vector3& push) const;
    bool Intersects(const AABB& box) const;
    bool IntersectsSphere(const Sphere& s) const;
    // Whether the segment of the ray meets the box. rayInBoxSpace says the ray
    // is already given in the box's own axes.
    bool IntersectsSegment(const Ray& ray, bool rayInBoxSpace) const;
};
