/*
 * Converts rotations between quaternion, matrix, axis-angle and Euler form, and blends them. The
 * conversions assume unit length and do not enforce it; Lerp normalises its result, while Slerp
 * relies on unit inputs.
 */
#include "Library/Core/Math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Library/Core/Math/Matrix3.h"

float Quaternion::Length() const
{
    return std::sqrt(Dot(*this));
}

void Quaternion::Normalize()
{
    const float length = Length();
    if (length != 0.0f) {
        *this *= 1.0f / length;
    }
}

void Quaternion::ToMatrix3(Matrix3& out) const
{
    // Row i is the image of axis i. For a quarter turn about Z, z and w are both about 0.7071, so
    // the first row becomes (0, 1, 0): X turns to Y.
    out = Matrix3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 2.0f * (x * y - z * w),
        1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 2.0f * (x * z + y * w), 2.0f * (y * z - x * w),
        1.0f - 2.0f * (x * x + y * y));
}

void Quaternion::FromMatrix3(const Matrix3& m)
{
    const auto at = [&m](int row, int column) { return m.m[row * 3 + column]; };
    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace > 0.0f) {
        // s is 2w here and above 1, so the division is well conditioned. The identity has trace 3,
        // giving s = 2 and w = 1.
        const float s = std::sqrt(trace + 1.0f);
        const float half = 0.5f / s;
        *this = Quaternion(
            (at(1, 2) - at(2, 1)) * half, (at(2, 0) - at(0, 2)) * half, (at(0, 1) - at(1, 0)) * half, s * 0.5f);
        return;
    }
    // Build from the largest diagonal element, which keeps s away from zero.
    int i = at(1, 1) > at(0, 0) ? 1 : 0;
    if (at(2, 2) > at(i, i)) {
        i = 2;
    }
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    float v[3] = { 0.0f, 0.0f, 0.0f };
    // s is twice the component v[i]. A half turn about X has diagonal (1, -1, -1): i is 0, s is 2,
    // x is 1 and w is 0.
    const float s = std::sqrt(at(i, i) - at(j, j) - at(k, k) + 1.0f);
    const float half = 0.5f / s;
    v[i] = s * 0.5f;
    v[j] = (at(i, j) + at(j, i)) * half;
    v[k] = (at(i, k) + at(k, i)) * half;
    *this = Quaternion(v[0], v[1], v[2], (at(j, k) - at(k, j)) * half);
}

void Quaternion::Rotate(const Vector3& v, Vector3& out) const
{
    Matrix3 m;
    ToMatrix3(m);
    out = m.Transform(v);
}

void Quaternion::FromAxisAngle(const Vector3& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    *this = Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

void Quaternion::ToAxisAngle(Vector3& axis, float& angle) const
{
    const float lengthSquared = x * x + y * y + z * z;
    if (lengthSquared > 0.0f) {
        // The angle lies between 0 and 2 pi, so a turn of -30 degrees reads back as 30 about the
        // opposite axis.
        angle = 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
        axis = Vector3(x, y, z) * InvSqrt(lengthSquared);
    } else {
        angle = 0.0f;
        axis = Vector3(1.0f, 0.0f, 0.0f);
    }
}

void Quaternion::ToEuler(float& a, float& b, float& c) const
{
    // In terms of ToMatrix3's result, a is the angle about Z, b about X and c about Y, with c
    // limited to a quarter turn either way.
    a = std::atan2(2.0f * (x * y + z * w), x * x - y * y - z * z + w * w);
    b = std::atan2(2.0f * (x * w + y * z), w * w - x * x - y * y + z * z);
    c = std::asin(std::clamp(2.0f * (y * w - x * z), -1.0f, 1.0f));
}

Quaternion Quaternion::Lerp(const Quaternion& q, float t) const
{
    // The sign of q is not flipped as in Slerp: halfway between opposite quaternions the sum is
    // zero, and Normalize leaves it zero.
    Quaternion result = *this * (1.0f - t) + q * t;
    result.Normalize();
    return result;
}

Quaternion Quaternion::Slerp(const Quaternion& q, float t) const
{
    float d = Dot(q);
    if (d > 0.999f) {
        return Lerp(q, t);
    }
    d = std::clamp(d, -1.0f, 1.0f);
    Quaternion target = q;
    if (d < 0.0f) {
        target = -q;
        d = Dot(target);
    }
    const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    // Removing the part along this leaves a perpendicular direction, so cosine and sine of phi
    // trace the arc. For d = 0 and t = 0.5, phi is 45 degrees and both weights are about 0.707.
    Quaternion orthogonal = target - *this * d;
    orthogonal.Normalize();
    const float phi = theta * t;
    return *this * std::cos(phi) + orthogonal * std::sin(phi);
}

void Quaternion::Print(const char* title) const
{
    std::printf("%s: %f %f %f\n", title, x, y, z);
}
