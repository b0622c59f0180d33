// Vector4: four floats x, y, z, w (homogeneous points, plane coefficients,
// the rows of Matrix4). A plain value laid out as its components in order.
//
// Comparisons are exact; assignment compares first and copies only when a
// component differs (so +0 and -0 never overwrite each other).
#pragma once

#include <cmath>

#include "Library/Core/Math/Vector3.h"

class Vector4
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w)
        : x(x)
        , y(y)
        , z(z)
        , w(w)
    {
    }
    constexpr Vector4(const Vector4&) = default;

    Vector4& operator=(const Vector4& o)
    {
        if (*this != o) {
            x = o.x;
            y = o.y;
            z = o.z;
            w = o.w;
        }
        return *this;
    }

    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Vector4 operator-() const { return { -x, -y, -z, -w }; }
    constexpr Vector4 operator+(const Vector4& o) const { return { x + o.x, y + o.y, z + o.z, w + o.w }; }
    constexpr Vector4 operator-(const Vector4& o) const { return { x - o.x, y - o.y, z - o.z, w - o.w }; }
    constexpr Vector4 operator*(const Vector4& o) const { return { x * o.x, y * o.y, z * o.z, w * o.w }; }
    constexpr Vector4 operator/(const Vector4& o) const { return { x / o.x, y / o.y, z / o.z, w / o.w }; }
    constexpr Vector4 operator*(float s) const { return { x * s, y * s, z * s, w * s }; }
    constexpr Vector4 operator/(float s) const { return *this * (1.0f / s); }

    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(const Vector4& o) { return *this = *this * o; }
    Vector4& operator/=(const Vector4& o) { return *this = *this / o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator/=(float s) { return *this = *this / s; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(LengthSquared()); }

    // The point (x, y, z) / w; a w of exactly 0 gives (x, y, z) unchanged.
    constexpr Vector3 ToVector3() const
    {
        if (w == 0.0f) {
            return { x, y, z };
        }
        const float inverse = 1.0f / w;
        return { x * inverse, y * inverse, z * inverse };
    }

    // "title: x y z w" on standard output.
    void Print(const char* title) const;
};
