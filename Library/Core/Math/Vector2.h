// Vector2: the engine's 2D float vector (screen positions and sizes, and
// ground-plane points). A plain value laid out as x, y.
//
// A Vector2 made from a Vector3 is its ground-plane pair (x, z). Comparisons
// are exact; assignment compares first and copies only when a component
// differs (so +0 and -0 never overwrite each other). Normalize has no zero
// guard: a zero vector becomes non-finite, and callers never pass one.
#pragma once

#include <cmath>

#include "Library/Core/Math/Vector3.h"

class String;

class Vector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    static const Vector2 Zero;
    static const Vector2 UnitX;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y)
        : x(x)
        , y(y)
    {
    }
    constexpr Vector2(const Vector2&) = default;
    // The ground-plane pair (x, z) of a world point.
    constexpr explicit Vector2(const Vector3& ground)
        : x(ground.x)
        , y(ground.z)
    {
    }

    Vector2& operator=(const Vector2& o)
    {
        if (*this != o) {
            x = o.x;
            y = o.y;
        }
        return *this;
    }

    void Set(float newX, float newY) { *this = Vector2(newX, newY); }
    void Set(const Vector2& o) { *this = o; }

    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

    constexpr Vector2 operator-() const { return { -x, -y }; }
    constexpr Vector2 operator+(const Vector2& o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(const Vector2& o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator*(const Vector2& o) const { return { x * o.x, y * o.y }; }
    constexpr Vector2 operator/(const Vector2& o) const { return { x / o.x, y / o.y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vector2 operator/(float s) const { return *this * (1.0f / s); }

    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(const Vector2& o) { return *this = *this * o; }
    Vector2& operator/=(const Vector2& o) { return *this = *this / o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }

    constexpr float Dot(const Vector2& o) const { return x * o.x + y * o.y; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    void Normalize() { *this *= 1.0f / Length(); }

    // Turned counter-clockwise by angle radians (x towards y).
    Vector2 Rotate(float angle) const
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return { x * c - y * s, y * c + x * s };
    }

    // "(x,y)" with six decimals each.
    String ToString() const;

    // Writes this ground-plane pair into the x and z of a world point, leaving
    // its height alone.
    void ToGround(Vector3& point) const
    {
        point.x = x;
        point.z = y;
    }
};

inline constexpr Vector2 Vector2::Zero { 0.0f, 0.0f };
inline constexpr Vector2 Vector2::UnitX { 1.0f, 0.0f };
