// Vector3: the engine's 3D float vector (world positions, directions, scales,
// Euler-angle triples). A plain value laid out as x, y, z with nothing
// between, so arrays of it can be handed on as runs of floats.
//
// The world is y-up and angles are radians. Comparisons are exact.
// Assignment compares first and copies only when some component differs, so
// +0 and -0 never overwrite each other; callers rely on that. Division by a
// scalar is multiplication by its reciprocal, with no guard against zero.
#pragma once

#include <cmath>

#include "Library/Core/Math/MathHelpers.h"

class String;

class Vector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 Up;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z)
        : x(x)
        , y(y)
        , z(z)
    {
    }
    constexpr Vector3(const Vector3&) = default;

    Vector3& operator=(const Vector3& o)
    {
        if (*this != o) {
            x = o.x;
            y = o.y;
            z = o.z;
        }
        return *this;
    }

    // Component 0, 1 or 2 (x, y or z), for code that walks the axes.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr Vector3 operator-() const { return { -x, -y, -z }; }
    constexpr Vector3 operator+(const Vector3& o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(const Vector3& o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator*(const Vector3& o) const { return { x * o.x, y * o.y, z * o.z }; }
    constexpr Vector3 operator/(const Vector3& o) const { return { x / o.x, y / o.y, z / o.z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr Vector3 operator/(float s) const { return *this * (1.0f / s); }

    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(const Vector3& o) { return *this = *this * o; }
    Vector3& operator/=(const Vector3& o) { return *this = *this / o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }

    constexpr float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vector3 Cross(const Vector3& o) const
    {
        return { y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x };
    }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    // In place; a vector no longer than Epsilon is left as it is.
    void Normalize()
    {
        const float length = Length();
        if (length > Epsilon) {
            *this *= 1.0f / length;
        }
    }

    // Cross(o), normalised as by Normalize.
    Vector3 UnitCross(const Vector3& o) const
    {
        Vector3 result = Cross(o);
        result.Normalize();
        return result;
    }

    // Two unit vectors u and v perpendicular to w, which is normalised in
    // place first; v = w x u. Unit only to within the 0.18% of InvSqrt.
    static void MakeBasis(Vector3& w, Vector3& u, Vector3& v);

    // "title: x y z" on standard output.
    void Print(const char* title) const;
    // "(x,y,z)" with six decimals each.
    String ToString() const;
};

inline constexpr Vector3 Vector3::Up { 0.0f, 1.0f, 0.0f };
