/*
 * Builds boxes and tests them against points, boxes, spheres and segments. The box, sphere and
 * segment tests look for a separating axis, a direction along which the centres lie further apart
 * than the two shapes reach together; the first one found ends the test with false. Centre and
 * axes are read from the transform on each call, so changing transform or halfExtents needs no
 * further update. Points and segments are carried through the inverse transform into box space,
 * where the box spans -halfExtents to halfExtents.
 */
#include "Library/Core/Math/OrientedBox.h"

#include <cmath>

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"

OrientedBox::OrientedBox(const Matrix4& transform, const Vector3& halfExtents)
    : transform(transform)
    , halfExtents(halfExtents)
{
}

OrientedBox::OrientedBox(const Matrix4& transform, const Vector3& localMin, const Vector3& localMax)
{
    // Here transform names the parameter, which hides the member of the same name; Set then fills
    // the member.
    Set(transform, localMin, localMax);
}

void OrientedBox::Set(const Matrix4& newTransform, const Vector3& newHalfExtents)
{
    transform = newTransform;
    halfExtents = newHalfExtents;
}

void OrientedBox::Set(const Matrix4& newTransform, const Vector3& localMin, const Vector3& localMax)
{
    transform = newTransform;
    // Must follow the assignment, which would overwrite the offset. Corners (0, 0, 0) and (2, 4,
    // 6) shift the centre by (1, 2, 3) and give half extents (1, 2, 3).
    transform.Translate((localMin + localMax) * 0.5f);
    halfExtents = (localMax - localMin) * 0.5f;
}

void OrientedBox::Set(const AABB& box, const Matrix4& newTransform)
{
    Set(newTransform, box.min, box.max);
}

void OrientedBox::GetAxes(Vector3 (&axes)[3]) const
{
    const Matrix3 rotation = transform.GetRotation();
    axes[0] = rotation.GetRow0();
    axes[1] = rotation.GetRow1();
    axes[2] = rotation.GetRow2();
}

void OrientedBox::GetCorners(Vector3 (&corners)[8]) const
{
    AABB local(-halfExtents, halfExtents);
    local.GetCorners(corners);
    for (Vector3& corner : corners) {
        const Vector3 inBox = corner;
        transform.TransformPoint(corner, inBox);
    }
}

bool OrientedBox::Contains(const Vector3& p) const
{
    Vector3 local;
    transform.Inverse().TransformPoint(local, p);
    return std::fabs(local.x) < halfExtents.x && std::fabs(local.y) < halfExtents.y
        && std::fabs(local.z) < halfExtents.z;
}

bool OrientedBox::Intersects(const OrientedBox& o) const
{
    Vector3 a[3];
    Vector3 b[3];
    GetAxes(a);
    o.GetAxes(b);
    const Vector3 T = o.GetCenter() - GetCenter();
    float R[3][3];
    float absR[3][3];
    float t[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // R[i][j] is the cosine between axis i of this box and axis j of o, and t is the
            // centre offset along this box's axes. The loops below reuse both.
            R[i][j] = a[i].Dot(b[j]);
            absR[i][j] = std::fabs(R[i][j]);
        }
        t[i] = T.Dot(a[i]);
    }
    const Vector3& ea = halfExtents;
    const Vector3& eb = o.halfExtents;

    for (int i = 0; i < 3; ++i) {
        if (ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2] < std::fabs(t[i])) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        if (ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j] < std::fabs(T.Dot(b[j]))) {
            return false;
        }
    }
    // Edge against edge: the axis a[i] x b[j] is not built, because its projections reduce to
    // entries of R and t with the two remaining indices. For parallel edges the axis shrinks to
    // zero and both sides tend to 0, so the comparison has to be strict.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float reach
                = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j] + eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (reach < std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j])) {
                return false;
            }
        }
    }
    return true;
}

bool OrientedBox::Intersects(const OrientedBox& o, Vector3& push) const
{
    Vector3 a[3];
    Vector3 b[3];
    GetAxes(a);
    o.GetAxes(b);
    Vector3 axes[15];
    for (int i = 0; i < 3; ++i) {
        axes[i] = a[i];
        axes[3 + i] = b[i];
        for (int j = 0; j < 3; ++j) {
            axes[6 + 3 * i + j] = a[i].Cross(b[j]);
        }
    }
    const Vector3 T = o.GetCenter() - GetCenter();
    float best = 1000000.0f;
    // Centres that coincide give no direction at all: no push.
    Vector3 bestAxis;
    for (const Vector3& axis : axes) {
        float reach = 0.0f;
        for (int k = 0; k < 3; ++k) {
            reach += halfExtents[k] * std::fabs(a[k].Dot(axis)) + o.halfExtents[k] * std::fabs(b[k].Dot(axis));
        }
        const float s = T.Dot(axis);
        if (reach < std::fabs(s)) {
            return false;
        }
        // The cross axes are not unit: measure the overlap in their own
        // length, so that the push along the unit axis really clears it.
        const float length = axis.Length();
        if (std::fabs(s) > Epsilon && length > Epsilon) {
            // T points towards o, so the sign turns the push away from it. With half extents of 1
            // and centres 1.5 apart along +X, reach is 2 and move is (1.5 - 2) * 1 = -0.5, which
            // leaves the centres 2 apart.
            const float move = (std::fabs(s) - reach) / length * (s >= 0.0f ? 1.0f : -1.0f);
            // On a tie the earlier axis stays, so face axes win over cross axes.
            if (std::fabs(move) < std::fabs(best)) {
                best = move;
                bestAxis = axis;
            }
        }
    }
    bestAxis.Normalize();
    push = bestAxis * best;
    return true;
}

bool OrientedBox::Intersects(const AABB& box) const
{
    return Intersects(OrientedBox(Matrix4::Identity, box.min, box.max));
}

bool OrientedBox::IntersectsSphere(const Sphere& s) const
{
    Vector3 axes[3];
    GetAxes(axes);
    const Vector3 D = GetCenter() - s.centre;
    for (int i = 0; i < 3; ++i) {
        // A half extent of 1 and a radius of 1 reach 2, so a centre distance of 2.5 along this
        // axis separates them.
        if (s.radius + halfExtents[i] < std::fabs(D.Dot(axes[i]))) {
            return false;
        }
    }
    // The axis from the sphere's centre to the nearest corner separates what
    // the face axes cannot, off the box's edges and corners.
    Vector3 corners[8];
    GetCorners(corners);
    const Vector3* nearest = &corners[0];
    for (const Vector3& corner : corners) {
        if ((corner - s.centre).LengthSquared() < (*nearest - s.centre).LengthSquared()) {
            nearest = &corner;
        }
    }
    Vector3 n = *nearest - s.centre;
    n.Normalize();
    const float reach = halfExtents.x * std::fabs(axes[0].Dot(n)) + halfExtents.y * std::fabs(axes[1].Dot(n))
        + halfExtents.z * std::fabs(axes[2].Dot(n)) + s.radius;
    return !(reach < std::fabs(D.Dot(n)));
}

bool OrientedBox::IntersectsSegment(const Ray& ray, bool rayInBoxSpace) const
{
    Ray local = ray;
    if (!rayInBoxSpace) {
        local.Transform(transform.Inverse());
    }
    // h is half the segment and m its midpoint, so the segment is treated like a box with half
    // extents |h|. From z = -5 along +Z with length 3, h.z is 1.5 and m.z is -3.5; against a half
    // extent of 1, 3.5 > 2.5 is a miss.
    const Vector3 h = local.direction * (local.length * 0.5f);
    const Vector3 m = local.origin + h;
    const Vector3& e = halfExtents;
    if (std::fabs(m.x) > e.x + std::fabs(h.x) || std::fabs(m.y) > e.y + std::fabs(h.y)
        || std::fabs(m.z) > e.z + std::fabs(h.z)) {
        return false;
    }
    // The remaining axes are the segment's direction crossed with each box axis. A segment of
    // length 0 makes both sides 0 and passes, leaving the decision to the test above.
    return !(std::fabs(m.y * h.z - m.z * h.y) > e.y * std::fabs(h.z) + e.z * std::fabs(h.y)
        || std::fabs(m.x * h.z - m.z * h.x) > e.x * std::fabs(h.z) + e.z * std::fabs(h.x)
        || std::fabs(m.x * h.y - m.y * h.x) > e.x * std::fabs(h.y) + e.y * std::fabs(h.x));
}
