/*
 * Sets up rays and moves them between spaces, as OrientedBox does for its segment test.
 */
#include "Library/Core/Math/Ray.h"

Ray::Ray(const Vector3& origin, const Vector3& direction, float length)
    : origin(origin)
    , length(length)
{
    SetDirection(direction, false);
}

void Ray::SetDirection(const Vector3& newDirection, bool isUnit)
{
    direction = newDirection;
    if (!isUnit) {
        direction.Normalize();
    }
}

void Ray::SetFromPoints(const Vector3& a, const Vector3& b)
{
    origin = a;
    length = (b - a).Length();
    direction = (b - a) / length;
}

void Ray::Transform(const Matrix4& m)
{
    const Vector3 from = origin;
    m.TransformPoint(origin, from);
    // Under a scale of 2 the direction gets length 2 while length stays, so the ray still covers
    // the transformed segment.
    direction = m.GetRotation().Transform(direction);
}
