// Ray: a segment for picking and collision, covering origin + direction * t
// for t from 0 to length. The direction is kept unit by the constructor and
// by SetDirection unless the caller says it already is.
#pragma once

#include "Library/Core/Math/Matrix4.h"

class Ray
{
public:
    Vector3 origin;
    Vector3 direction { 0.0f, 1.0f, 0.0f };
    float length = 1.0f;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction, float length);

    void SetOrigin(const Vector3& newOrigin) { origin = newOrigin; }
    void SetLength(float newLength) { length = newLength; }
    void SetDirection(const Vector3& newDirection, bool isUnit);
    // From a to b. a == b gives a non-finite direction.
    void SetFromPoints(const Vector3& a, const Vector3& b);

    // Moves the ray by m: the origin as a point, the direction through the
    // rotation part only and not normalised again; the length stays.
    void Transform(const Matrix4& m);
};
