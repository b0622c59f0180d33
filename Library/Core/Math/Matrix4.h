// Matrix4: the engine's full transform (world, view and projection), sixteen
// floats row-major (m0..m3 | m4..m7 | m8..m11 | m12..m15), the layout the
// render device takes unchanged. Row vectors are multiplied from the left
// (p' = p * M): rows 0, 1 and 2 are the images of the X, Y and Z axes, the
// translation sits in elements 12, 13 and 14, and A * B applies A first. Do
// not transpose this convention anywhere. Default construction gives the
// identity. View and projection builders are left-handed (looking down +Z),
// except where a flag asks otherwise.
//
// Equality is approximate: two matrices are equal when every element lies
// within Epsilon of the other's. Assignment copies only from a matrix that is
// not equal in that sense, so nearly equal matrices do not overwrite each
// other; callers rely on that. Inverting a singular matrix gives non-finite
// elements.
#pragma once

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector4.h"

class Matrix4
{
public:
    float m[16] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f };

    static const Matrix4 Identity;

    constexpr Matrix4() = default;
    constexpr Matrix4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
        float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m { m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15 }
    {
    }
    constexpr Matrix4(const Matrix4&) = default;
    Matrix4& operator=(const Matrix4& o);

    bool operator==(const Matrix4& o) const;
    bool IsIdentity() const { return *this == Identity; }

    Matrix4 operator+(const Matrix4& o) const;
    Matrix4 operator-(const Matrix4& o) const;
    Matrix4 operator*(float s) const;
    Matrix4 operator/(float s) const { return *this * (1.0f / s); }
    Matrix4& operator+=(const Matrix4& o) { return *this = *this + o; }
    Matrix4& operator-=(const Matrix4& o) { return *this = *this - o; }
    Matrix4& operator*=(float s) { return *this = *this * s; }
    Matrix4& operator/=(float s) { return *this = *this / s; }
    // this * o: this applied first.
    Matrix4 operator*(const Matrix4& o) const;
    Matrix4& operator*=(const Matrix4& o) { return *this = *this * o; }

    Matrix4 Transpose() const;
    float Determinant() const;
    Matrix4 Inverse() const;
    void Invert() { *this = Inverse(); }

    // v * M with w = 1, without division by w.
    void TransformPoint(Vector3& out, const Vector3& v) const
    {
        out = Vector3(v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]);
    }
    // v * M over all four components.
    Vector4 Transform(const Vector4& v) const;

    void MakeTranslation(const Vector3& t) { *this = Translation(t); }
    void MakeTranslation(float x, float y, float z) { *this = Translation(x, y, z); }
    static Matrix4 Translation(const Vector3& t) { return Translation(t.x, t.y, t.z); }
    static Matrix4 Translation(float x, float y, float z);
    void SetTranslation(float x, float y, float z);
    // Moves along the world axes, not the rotated ones.
    void Translate(const Vector3& d) { SetTranslation(m[12] + d.x, m[13] + d.y, m[14] + d.z); }
    Vector3 GetTranslation() const { return { m[12], m[13], m[14] }; }

    void MakeScaling(float x, float y, float z) { *this = Scaling(x, y, z); }
    static Matrix4 Scaling(float x, float y, float z);
    // Scales the x, y and z columns of the rotation part; the translation
    // stays.
    void Scale(float x, float y, float z);

    // The upper-left 3x3.
    Matrix3 GetRotation() const;
    void SetRotation(const Matrix3& r);

    // The Matrix3 rotations of the same names, in an otherwise identity matrix.
    void SetRotationX(float a) { *this = RotationX(a); }
    void SetRotationY(float a) { *this = RotationY(a); }
    void SetRotationZ(float a) { *this = RotationZ(a); }
    void SetEuler(float x, float y, float z) { *this = Euler(x, y, z); }
    static Matrix4 RotationX(float a) { return FromRotation(Matrix3::RotationX(a)); }
    static Matrix4 RotationY(float a) { return FromRotation(Matrix3::RotationY(a)); }
    static Matrix4 RotationZ(float a) { return FromRotation(Matrix3::RotationZ(a)); }
    static Matrix4 Euler(float x, float y, float z) { return FromRotation(Matrix3::Euler(x, y, z)); }

    // Left-handed view matrices from an eye position looking along a
    // direction, or at a target.
    void SetLookDirection(const Vector3& eye, const Vector3& direction, const Vector3& up);
    static Matrix4 LookDirection(const Vector3& eye, const Vector3& direction, const Vector3& up);
    void SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    // Left-handed projections, clip depth 0 at the near plane and 1 at the far
    // plane. The perspective one is right-handed when leftHanded is false.
    void SetOrthoLH(float width, float height, float zNear, float zFar) { *this = Ortho(width, height, zNear, zFar); }
    static Matrix4 Ortho(float width, float height, float zNear, float zFar);
    void SetPerspectiveFov(float fovY, float aspect, float zNear, float zFar, bool leftHanded)
    {
        *this = PerspectiveFov(fovY, aspect, zNear, zFar, leftHanded);
    }
    static Matrix4 PerspectiveFov(float fovY, float aspect, float zNear, float zFar, bool leftHanded);

    // Mirrors across the plane a x + b y + c z + d = 0 with (a, b, c) unit.
    void SetReflection(const Vector4& plane) { *this = Reflection(plane); }
    static Matrix4 Reflection(const Vector4& plane);

    // Rotation blended spherically and translation straight from a to b by t,
    // into out.
    static void Interpolate(float t, const Matrix4& a, const Matrix4& b, Matrix4& out);

    // The title, then each row, on standard output.
    void Print(const char* title) const;

private:
    static Matrix4 FromRotation(const Matrix3& r);
    static Matrix4 View(const Vector3& eye, const Vector3& x, const Vector3& y, const Vector3& z);
};

inline constexpr Matrix4 Matrix4::Identity {};
