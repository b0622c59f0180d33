// Capsule2D: a capsule in the ground plane, the collision shape of walking
// characters and animals. Its core segment runs from
// centre - direction * halfLength to centre + direction * halfLength, and it
// reaches radius beyond that segment. direction is unit.
//
// Ground-plane pairs are the (x, z) of world points. The push results of the
// intersection tests are written into x and z of a world vector and leave its
// y alone; a push is only written when the test answers true. Shapes whose
// cores meet (closer than Epsilon) answer false: there is no direction to
// push in.
#pragma once

#include "Library/Core/Math/Vector2.h"

class OrientedBox;
class Sphere;

class Capsule2D
{
public:
    Vector2 centre;
    Vector2 direction { 1.0f, 0.0f };
    float halfLength = 1.0f;
    float radius = 1.0f;

    Capsule2D() = default;
    Capsule2D(const Vector2& centre, const Vector2& direction, float halfLength, float radius);

    // Distance from p to the core segment; offset runs from p to the nearest
    // point of the segment.
    float DistanceToPoint(const Vector2& p, Vector2& offset) const;
    // Distance between the two core segments; offset runs from the closest
    // point of o to the closest point of this.
    float SegmentDistance(const Capsule2D& o, Vector2& offset) const;

    // Whether p lies inside the capsule; push then moves p out of it. A point
    // on the core itself has no direction to go and answers false.
    bool PushPoint(const Vector2& p, Vector3& push) const;
    // The sphere is read as the circle of its (x, z) centre and radius; push
    // moves the sphere out of this capsule.
    bool IntersectsSphere(const Sphere& s, Vector3& push) const;
    // push moves o out of this capsule.
    bool IntersectsCapsule(const Capsule2D& o, Vector3& push) const;
    // The box's footprint is taken as a capsule along its longer side; push
    // moves this capsule out of the box.
    bool IntersectsBox(const OrientedBox& box, Vector3& push) const;

    // A sphere at height y that encloses the whole capsule, for quick
    // rejection before the exact tests.
    void GetBoundingSphere(Sphere& out, float y) const;

private:
    // The parameters along this and o of the closest points of the two core
    // segments.
    void ClosestParameters(const Capsule2D& o, float& s0, float& s1) const;
};
