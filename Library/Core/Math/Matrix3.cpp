/*
 * Arithmetic, rotation builders and angle extraction for 3x3 matrices. The elementwise operations
 * and the product go to MatrixElements, the blend through Quaternion. RotationX, RotationY and
 * RotationZ turn the opposite way from Euler and RotationAxis, and each function that reads angles
 * back follows one of these two conventions, so a sign changed in a builder must be changed in its
 * reader.
 */
#include "Library/Core/Math/Matrix3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "Library/Core/Math/MatrixElements.h"
#include "Library/Core/Math/Quaternion.h"

Matrix3& Matrix3::operator=(const Matrix3& o)
{
    // The compound operators and setters assign through here too, so a step that changes no
    // element by more than the tolerance is dropped.
    if (this != &o && *this != o) {
        std::copy(std::begin(o.m), std::end(o.m), m);
    }
    return *this;
}

bool Matrix3::operator==(const Matrix3& o) const
{
    return this == &o || MatrixElements::NearlyEqual(m, o.m);
}

Matrix3 Matrix3::operator+(const Matrix3& o) const
{
    Matrix3 result;
    MatrixElements::Add(m, o.m, result.m);
    return result;
}

Matrix3 Matrix3::operator-(const Matrix3& o) const
{
    Matrix3 result;
    MatrixElements::Subtract(m, o.m, result.m);
    return result;
}

Matrix3 Matrix3::operator*(float s) const
{
    Matrix3 result;
    MatrixElements::Scale(m, s, result.m);
    return result;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const
{
    Matrix3 result;
    MatrixElements::Multiply<3>(m, o.m, result.m);
    return result;
}

Matrix3 Matrix3::Transpose() const
{
    Matrix3 result;
    MatrixElements::Transpose<3>(m, result.m);
    return result;
}

float Matrix3::Determinant() const
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

Matrix3 Matrix3::Inverse() const
{
    // The cofactors are listed already transposed. Scaling(2, 4, 5) has the adjugate diagonal 20,
    // 10, 8 and determinant 40, which gives 0.5, 0.25, 0.2.
    const Matrix3 adjugate(m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5], m[3] * m[7] - m[4] * m[6],
        m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]);
    return adjugate * (1.0f / Determinant());
}

Matrix3 Matrix3::Scaling(float x, float y, float z)
{
    return { x, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, z };
}

Matrix3 Matrix3::RotationX(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return { 1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c };
}

Matrix3 Matrix3::RotationY(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return { c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c };
}

Matrix3 Matrix3::RotationZ(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return { c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f };
}

Matrix3 Matrix3::Euler(float x, float y, float z)
{
    return RotationX(x).Transpose() * RotationY(y).Transpose() * RotationZ(z).Transpose();
}

bool Matrix3::GetEuler(float& x, float& y, float& z) const
{
    // In Euler's product m[2] is sin(y), while m[5], m[8] and m[1], m[0] share the factor cos(y),
    // which atan2 cancels as long as it is not zero.
    if (m[2] < 1.0f && m[2] > -1.0f) {
        x = std::atan2(-m[5], m[8]);
        y = std::asin(m[2]);
        z = std::atan2(-m[1], m[0]);
        return true;
    }
    // With cos(y) at zero only the sum or difference of x and z can be told, so x takes the whole
    // turn.
    if (m[2] <= -1.0f) {
        x = -std::atan2(m[3], m[4]);
        y = -HalfPi;
    } else {
        x = std::atan2(m[3], m[4]);
        y = HalfPi;
    }
    z = 0.0f;
    return false;
}

Matrix3 Matrix3::RotationAxis(const Vector3& n, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float t = 1.0f - c;
    return { c + n.x * n.x * t, n.x * n.y * t - n.z * s, n.x * n.z * t + n.y * s, n.x * n.y * t + n.z * s,
        c + n.y * n.y * t, n.y * n.z * t - n.x * s, n.x * n.z * t - n.y * s, n.y * n.z * t + n.x * s,
        c + n.z * n.z * t };
}

void Matrix3::ToAxisAngle(Vector3& axis, float& angle) const
{
    angle = std::acos(std::clamp((m[0] + m[4] + m[8] - 1.0f) * 0.5f, -1.0f, 1.0f));
    if (!(angle > 0.0f)) {
        axis = Vector3(1.0f, 0.0f, 0.0f);
    } else if (angle < Pi) {
        // These differences are 2 * sin(angle) times the axis in the SetRotationX convention; a
        // matrix from RotationAxis gives its axis negated.
        axis = Vector3(m[5] - m[7], m[6] - m[2], m[1] - m[3]);
        axis.Normalize();
    } else if (m[0] >= m[4] && m[0] >= m[8]) {
        // A half turn: the axis comes from the symmetric part.
        const float ax = std::sqrt(m[0] - m[4] - m[8] + 1.0f) * 0.5f;
        // In a half turn the sum under the root is 4 * x * x. Branching on the largest diagonal
        // element keeps the divisor away from zero.
        axis = Vector3(ax, m[3] * 0.5f / ax, m[6] * 0.5f / ax);
    } else if (m[4] >= m[8]) {
        const float ay = std::sqrt(m[4] - m[0] - m[8] + 1.0f) * 0.5f;
        axis = Vector3(m[3] * 0.5f / ay, ay, m[7] * 0.5f / ay);
    } else {
        const float az = std::sqrt(m[8] - m[0] - m[4] + 1.0f) * 0.5f;
        axis = Vector3(m[6] * 0.5f / az, m[7] * 0.5f / az, az);
    }
}

float Matrix3::GetRotationY() const
{
    // asin covers only half the circle; a negative cosine, read from the larger of m[0] and m[8],
    // puts the heading in the other half. Euler(0, 2.5, 0) gives asin 0.64, then Pi - 0.64 = 2.5.
    const float a = std::asin(std::clamp(m[2], -1.0f, 1.0f));
    const float facing = std::fabs(m[8]) < std::fabs(m[0]) ? m[0] : m[8];
    return facing < 0.0f ? Pi - a : a;
}

void Matrix3::Slerp(float t, const Matrix3& a, const Matrix3& b, Matrix3& out)
{
    Quaternion from;
    Quaternion to;
    from.FromMatrix3(a);
    to.FromMatrix3(b);
    from.Slerp(to, t).ToMatrix3(out);
}

void Matrix3::Print(const char* title) const
{
    MatrixElements::Print<3>(title, m);
}
