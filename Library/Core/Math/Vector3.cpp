/*
 * Derives two perpendicular axes from one vector, and turns a vector into text.
 */
#include "Library/Core/Math/Vector3.h"

#include "Library/Core/Base/String.h"

#include <cmath>
#include <cstdio>

void Vector3::MakeBasis(Vector3& w, Vector3& u, Vector3& v)
{
    w.Normalize();
    // Dropping the smaller of x and y keeps the InvSqrt argument away from 0: w = (0, 1, 0) would
    // give 0 in the first branch but gives 1 in the second.
    if (std::fabs(w.x) >= std::fabs(w.y)) {
        const float s = InvSqrt(w.x * w.x + w.z * w.z);
        u = Vector3(-w.z * s, 0.0f, w.x * s);
    } else {
        const float s = InvSqrt(w.y * w.y + w.z * w.z);
        u = Vector3(0.0f, w.z * s, -w.y * s);
    }
    v = w.Cross(u);
}

void Vector3::Print(const char* title) const
{
    std::printf("%s: %f %f %f\n", title, x, y, z);
}

String Vector3::ToString() const
{
    return String::FromFormat("(%f,%f,%f)", x, y, z);
}
