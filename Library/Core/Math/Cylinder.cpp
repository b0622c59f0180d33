/*
 * Tests a line against the cylinder in a basis built around the axis, where the round wall becomes
 * a circle in the first two coordinates and the height a range in the third.
 */
#include "Library/Core/Math/Cylinder.h"

#include <cmath>

bool Cylinder::IntersectsLine(const Vector3& origin, const Vector3& direction) const
{
    Vector3 w = axis;
    Vector3 u;
    Vector3 v;
    Vector3::MakeBasis(w, u, v);
    Vector3 n(u.Dot(direction), v.Dot(direction), w.Dot(direction));
    n.Normalize();
    const Vector3 offset = origin - position;
    const float du = u.Dot(offset);
    const float dv = v.Dot(offset);
    const float dw = w.Dot(offset);
    const float q = du * du + dv * dv;
    const float r2 = radius * radius;
    if (std::fabs(n.z) >= 1.0f) {
        return q <= r2;
    }
    if (std::fabs(n.z) <= 1e-12f && std::fabs(dw) <= height * 0.5f) {
        const float k = n.y * dv + n.x * du;
        // Quarter discriminant of the line against the circle; zero is a tangent, which counts as
        // meeting.
        return k * k - (q - r2) * (n.x * n.x + n.y * n.y) >= 0.0f;
    }
    return false;
}
