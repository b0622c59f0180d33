/*
 * Builds and combines 4x4 transforms for row vectors: the upper left 3x3 holds rotation and scale,
 * elements 12 to 14 the translation. The elementwise operations and the product go to
 * MatrixElements, the rotation blend to Matrix3. LookDirection and LookAt only find three axes,
 * which View turns into a matrix. Translation and FromRotation write just their own elements and
 * rely on default construction giving the identity for the rest.
 */
#include "Library/Core/Math/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Library/Core/Math/MatrixElements.h"

namespace {

// The 2x2 sub-determinants of the upper two rows (s) and the lower two rows
// (c), from which both the determinant and the inverse are built.
struct SubDeterminants
{
    // Column pairs in the order 01, 02, 03, 12, 13, 23; Determinant and Inverse index by this
    // order.
    float s[6];
    float c[6];

    explicit SubDeterminants(const float (&m)[16])
        : s { m[0] * m[5] - m[4] * m[1], m[0] * m[6] - m[4] * m[2], m[0] * m[7] - m[4] * m[3],
            m[1] * m[6] - m[5] * m[2], m[1] * m[7] - m[5] * m[3], m[2] * m[7] - m[6] * m[3] }
        , c { m[8] * m[13] - m[12] * m[9], m[8] * m[14] - m[12] * m[10], m[8] * m[15] - m[12] * m[11],
            m[9] * m[14] - m[13] * m[10], m[9] * m[15] - m[13] * m[11], m[10] * m[15] - m[14] * m[11] }
    {
    }

    float Determinant() const
    {
        // Laplace expansion: each column pair of the upper rows meets the remaining pair of the
        // lower rows, so the two indices add up to 5.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

} // namespace

Matrix4& Matrix4::operator=(const Matrix4& o)
{
    // Setters that assign to *this pass through here, so a new matrix within the tolerance of the
    // old one leaves it unchanged.
    if (this != &o && *this != o) {
        std::copy(std::begin(o.m), std::end(o.m), m);
    }
    return *this;
}

bool Matrix4::operator==(const Matrix4& o) const
{
    return this == &o || MatrixElements::NearlyEqual(m, o.m);
}

Matrix4 Matrix4::operator+(const Matrix4& o) const
{
    Matrix4 result;
    MatrixElements::Add(m, o.m, result.m);
    return result;
}

Matrix4 Matrix4::operator-(const Matrix4& o) const
{
    Matrix4 result;
    MatrixElements::Subtract(m, o.m, result.m);
    return result;
}

Matrix4 Matrix4::operator*(float s) const
{
    Matrix4 result;
    MatrixElements::Scale(m, s, result.m);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const
{
    Matrix4 result;
    MatrixElements::Multiply<4>(m, o.m, result.m);
    return result;
}

Matrix4 Matrix4::Transpose() const
{
    Matrix4 result;
    MatrixElements::Transpose<4>(m, result.m);
    return result;
}

float Matrix4::Determinant() const
{
    return SubDeterminants(m).Determinant();
}

Matrix4 Matrix4::Inverse() const
{
    const SubDeterminants d(m);
    const float* s = d.s;
    const float* c = d.c;
    const Matrix4 adjugate(m[5] * c[5] - m[6] * c[4] + m[7] * c[3], -m[1] * c[5] + m[2] * c[4] - m[3] * c[3],
        m[13] * s[5] - m[14] * s[4] + m[15] * s[3], -m[9] * s[5] + m[10] * s[4] - m[11] * s[3],
        -m[4] * c[5] + m[6] * c[2] - m[7] * c[1], m[0] * c[5] - m[2] * c[2] + m[3] * c[1],
        -m[12] * s[5] + m[14] * s[2] - m[15] * s[1], m[8] * s[5] - m[10] * s[2] + m[11] * s[1],
        m[4] * c[4] - m[5] * c[2] + m[7] * c[0], -m[0] * c[4] + m[1] * c[2] - m[3] * c[0],
        m[12] * s[4] - m[13] * s[2] + m[15] * s[0], -m[8] * s[4] + m[9] * s[2] - m[11] * s[0],
        -m[4] * c[3] + m[5] * c[1] - m[6] * c[0], m[0] * c[3] - m[1] * c[1] + m[2] * c[0],
        -m[12] * s[3] + m[13] * s[1] - m[14] * s[0], m[8] * s[3] - m[9] * s[1] + m[10] * s[0]);
    // A determinant of zero makes the factor infinite and the result non-finite.
    return adjugate * (1.0f / d.Determinant());
}

Vector4 Matrix4::Transform(const Vector4& v) const
{
    return { v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
        v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14], v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15] };
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 result;
    result.SetTranslation(x, y, z);
    return result;
}

void Matrix4::SetTranslation(float x, float y, float z)
{
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

Matrix4 Matrix4::Scaling(float x, float y, float z)
{
    return FromRotation(Matrix3::Scaling(x, y, z));
}

void Matrix4::Scale(float x, float y, float z)
{
    // Scales columns, so the factors act along the axes after rotation. The translation row stays:
    // Scale(2, 1, 1) keeps an x offset of 5, where multiplying by Scaling(2, 1, 1) on the right
    // makes it 10.
    for (int row = 0; row < 3; ++row) {
        m[row * 4] *= x;
        m[row * 4 + 1] *= y;
        m[row * 4 + 2] *= z;
    }
}

Matrix3 Matrix4::GetRotation() const
{
    return { m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10] };
}

void Matrix4::SetRotation(const Matrix3& r)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m[row * 4 + column] = r.m[row * 3 + column];
        }
    }
}

Matrix4 Matrix4::FromRotation(const Matrix3& r)
{
    Matrix4 result;
    result.SetRotation(r);
    return result;
}

Matrix4 Matrix4::View(const Vector3& eye, const Vector3& x, const Vector3& y, const Vector3& z)
{
    // The axes fill the columns, so a point is measured along each, and the last row moves eye to
    // the origin. They must be perpendicular unit vectors.
    return { x.x, y.x, z.x, 0.0f, x.y, y.y, z.y, 0.0f, x.z, y.z, z.z, 0.0f, -x.Dot(eye), -y.Dot(eye), -z.Dot(eye),
        1.0f };
}

void Matrix4::SetLookDirection(const Vector3& eye, const Vector3& direction, const Vector3& up)
{
    *this = LookDirection(eye, direction, up);
}

Matrix4 Matrix4::LookDirection(const Vector3& eye, const Vector3& direction, const Vector3& up)
{
    Vector3 z = direction;
    z.Normalize();
    Vector3 unitUp = up;
    unitUp.Normalize();
    const Vector3 x = unitUp.UnitCross(z);
    // up need not be square to the direction, only not parallel to it: the double cross product
    // keeps the part of up that is perpendicular to z.
    const Vector3 y = z.UnitCross(unitUp).UnitCross(z);
    return View(eye, x, y, z);
}

void Matrix4::SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    *this = LookAt(eye, target, up);
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    Vector3 z = target - eye;
    z.Normalize();
    const Vector3 x = up.UnitCross(z);
    return View(eye, x, z.Cross(x), z);
}

Matrix4 Matrix4::Ortho(float width, float height, float zNear, float zFar)
{
    // Depth runs from 0 at zNear to 1 at zFar: with 1 and 5, z = 5 gives 1.25 - 0.25 = 1.
    return { 2.0f / width, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / height, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f / (zFar - zNear), 0.0f,
        0.0f, 0.0f, zNear / (zNear - zFar), 1.0f };
}

Matrix4 Matrix4::PerspectiveFov(float fovY, float aspect, float zNear, float zFar, bool leftHanded)
{
    const float k = 1.0f / std::tan(fovY * 0.5f);
    const float s = leftHanded ? 1.0f : -1.0f;
    // w becomes s * z, the distance ahead of the eye, and dividing by it gives depth 0 at zNear
    // and 1 at zFar. Left-handed with 1 and 5, z = 5 gives (6.25 - 1.25) / 5 = 1.
    return { k / aspect, 0.0f, 0.0f, 0.0f, 0.0f, k, 0.0f, 0.0f, 0.0f, 0.0f, s * zFar / (zFar - zNear), s, 0.0f, 0.0f,
        zNear * zFar / (zNear - zFar), 0.0f };
}

Matrix4 Matrix4::Reflection(const Vector4& plane)
{
    const float a = plane.x;
    const float b = plane.y;
    const float c = plane.z;
    const float d = plane.w;
    // The plane normal must have length 1. For the plane y = 2, given as (0, 1, 0, -2), the point
    // y = 5 goes to -5 + 4 = -1.
    return { 1.0f - 2.0f * a * a, -2.0f * a * b, -2.0f * a * c, 0.0f, -2.0f * b * a, 1.0f - 2.0f * b * b, -2.0f * b * c,
        0.0f, -2.0f * c * a, -2.0f * c * b, 1.0f - 2.0f * c * c, 0.0f, -2.0f * a * d, -2.0f * b * d, -2.0f * c * d,
        1.0f };
}

void Matrix4::Interpolate(float t, const Matrix4& a, const Matrix4& b, Matrix4& out)
{
    // Rotation and translation are blended apart, since blending the elements of two rotations
    // does not in general give a rotation. Both results are ready before out is written, so out
    // may be a or b.
    Matrix3 rotation;
    Matrix3::Slerp(t, a.GetRotation(), b.GetRotation(), rotation);
    const Vector3 from = a.GetTranslation();
    const Vector3 translation = from + (b.GetTranslation() - from) * t;
    out = FromRotation(rotation);
    out.SetTranslation(translation.x, translation.y, translation.z);
}

void Matrix4::Print(const char* title) const
{
    MatrixElements::Print<4>(title, m);
}
