// Matrix3: a 3x3 float matrix for rotations and scales, row-major
// (m0 m1 m2 | m3 m4 m5 | m6 m7 m8). Row vectors are multiplied from the left
// (v' = v * M), so rows 0, 1 and 2 are the images of the X, Y and Z axes, and
// A * B applies A first, then B. Default construction gives the identity.
//
// Equality is approximate: two matrices are equal when every element lies
// within Epsilon of the other's. Assignment copies only from a matrix that is
// not equal in that sense, so nearly equal matrices do not overwrite each
// other; callers rely on that. Inverting a singular matrix gives non-finite
// elements. Angles read back with acos or asin clamp their argument first, so
// a rounded matrix gives a real angle, not NaN.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Matrix3
{
public:
    float m[9] = { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f };

    static const Matrix3 Identity;

    constexpr Matrix3() = default;
    constexpr Matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
        : m { m0, m1, m2, m3, m4, m5, m6, m7, m8 }
    {
    }
    constexpr Matrix3(const Matrix3&) = default;
    Matrix3& operator=(const Matrix3& o);

    bool operator==(const Matrix3& o) const;

    Matrix3 operator+(const Matrix3& o) const;
    Matrix3 operator-(const Matrix3& o) const;
    Matrix3 operator*(float s) const;
    Matrix3 operator/(float s) const { return *this * (1.0f / s); }
    Matrix3& operator+=(const Matrix3& o) { return *this = *this + o; }
    Matrix3& operator-=(const Matrix3& o) { return *this = *this - o; }
    Matrix3& operator*=(float s) { return *this = *this * s; }
    Matrix3& operator/=(float s) { return *this = *this / s; }
    // this * o: this applied first.
    Matrix3 operator*(const Matrix3& o) const;

    Matrix3 Transpose() const;
    float Determinant() const;
    Matrix3 Inverse() const;

    // v * M.
    Vector3 Transform(const Vector3& v) const
    {
        return { v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
            v.x * m[2] + v.y * m[5] + v.z * m[8] };
    }

    Vector3 GetRow0() const { return { m[0], m[1], m[2] }; }
    Vector3 GetRow1() const { return { m[3], m[4], m[5] }; }
    Vector3 GetRow2() const { return { m[6], m[7], m[8] }; }
    Vector3 GetColumn0() const { return { m[0], m[3], m[6] }; }
    Vector3 GetColumn1() const { return { m[1], m[4], m[7] }; }
    Vector3 GetColumn2() const { return { m[2], m[5], m[8] }; }

    void MakeScaling(float x, float y, float z) { *this = Scaling(x, y, z); }
    static Matrix3 Scaling(float x, float y, float z);

    // Single-axis rotations: SetRotationY(Pi/2) turns +X into -Z.
    void SetRotationX(float a) { *this = RotationX(a); }
    void SetRotationY(float a) { *this = RotationY(a); }
    void SetRotationZ(float a) { *this = RotationZ(a); }
    static Matrix3 RotationX(float a);
    static Matrix3 RotationY(float a);
    static Matrix3 RotationZ(float a);

    // Rx * Ry * Rz, where each factor is the transpose of the single-axis
    // rotation above: Euler(0, Pi/2, 0) turns +X into +Z.
    void SetEuler(float x, float y, float z) { *this = Euler(x, y, z); }
    static Matrix3 Euler(float x, float y, float z);
    // The inverse of SetEuler; false (with z = 0) in the two gimbal-lock cases.
    bool GetEuler(float& x, float& y, float& z) const;

    // Rotation by a about the unit axis n, in the convention of SetEuler; the
    // Rows form is its transpose, in the convention of SetRotationX.
    void SetRotationAxis(const Vector3& n, float a) { *this = RotationAxis(n, a); }
    static Matrix3 RotationAxis(const Vector3& n, float a);
    void SetRotationAxisRows(const Vector3& n, float a) { *this = RotationAxis(n, a).Transpose(); }
    // Axis (1, 0, 0) and angle 0 for the identity; SetRotationX(a) for
    // 0 < a < Pi gives axis +X.
    void ToAxisAngle(Vector3& axis, float& angle) const;

    // The heading about the y axis.
    float GetRotationY() const;

    // Spherical blend from a to b by t through quaternions, into out.
    static void Slerp(float t, const Matrix3& a, const Matrix3& b, Matrix3& out);

    // The title, then each row, on standard output.
    void Print(const char* title) const;
};

inline constexpr Matrix3 Matrix3::Identity {};
