// Quaternion: the rotation type for stored, edited and blended rotations.
// Four floats x, y, z, w (vector part first); a rotation by angle a about the
// unit axis n is (n sin(a/2), cos(a/2)).
//
// The default value is (0, 0, 0, 0), not the identity rotation: code that
// needs the identity builds (0, 0, 0, 1). A unit quaternion rotates row
// vectors through the matrix ToMatrix3 builds (v' = v * M), which for an
// angle about +X is exactly Matrix3::SetRotationX, and likewise for Y and Z.
//
// Comparisons are exact; assignment compares first and copies only when a
// component differs. Angles read back with acos or asin clamp their argument
// first, so a slightly unnormalised quaternion gives a real angle, not NaN.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Matrix3;

class Quaternion
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w)
        : x(x)
        , y(y)
        , z(z)
        , w(w)
    {
    }
    constexpr Quaternion(const Quaternion&) = default;

    Quaternion& operator=(const Quaternion& o)
    {
        if (*this != o) {
            x = o.x;
            y = o.y;
            z = o.z;
            w = o.w;
        }
        return *this;
    }

    constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Quaternion operator-() const { return { -x, -y, -z, -w }; }
    void Negate() { *this = -*this; }

    constexpr Quaternion operator+(const Quaternion& o) const { return { x + o.x, y + o.y, z + o.z, w + o.w }; }
    constexpr Quaternion operator-(const Quaternion& o) const { return { x - o.x, y - o.y, z - o.z, w - o.w }; }
    constexpr Quaternion operator*(float s) const { return { x * s, y * s, z * s, w * s }; }
    constexpr Quaternion operator/(float s) const { return *this * (1.0f / s); }
    Quaternion& operator+=(const Quaternion& o) { return *this = *this + o; }
    Quaternion& operator-=(const Quaternion& o) { return *this = *this - o; }
    Quaternion& operator*=(float s) { return *this = *this * s; }
    Quaternion& operator/=(float s) { return *this = *this / s; }

    // The Hamilton product this * q.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return { w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z };
    }

    constexpr Quaternion Conjugate() const { return { -x, -y, -z, w }; }
    constexpr float Dot(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    float Length() const;
    // In place; a quaternion of length exactly 0 is left as it is.
    void Normalize();

    void ToMatrix3(Matrix3& out) const;
    // Sets this from a rotation matrix; the inverse of ToMatrix3.
    void FromMatrix3(const Matrix3& m);
    // v * ToMatrix3().
    void Rotate(const Vector3& v, Vector3& out) const;

    // (axis sin(angle/2), cos(angle/2)); the axis is not normalised.
    void FromAxisAngle(const Vector3& axis, float angle);
    void FromAxisAngle(const Vector3& axis, const float* angle) { FromAxisAngle(axis, *angle); }
    // Angle 0 and axis (1, 0, 0) when the vector part is zero. The axis is unit
    // only to within the 0.18% of InvSqrt.
    void ToAxisAngle(Vector3& axis, float& angle) const;
    void ToEuler(float& a, float& b, float& c) const;

    // Straight blend towards q by t, normalised.
    Quaternion Lerp(const Quaternion& q, float t) const;
    // Spherical blend towards q by t along the shorter arc (towards -q when
    // that is shorter); nearly equal quaternions are blended by Lerp.
    Quaternion Slerp(const Quaternion& q, float t) const;

    // "title: x y z" on standard output (w is not printed).
    void Print(const char* title) const;
};
