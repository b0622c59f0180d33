// Vector2i: a pair of 32-bit ints (pixel sizes, grid cells, frame cells of
// sprite sheets). A plain value laid out as x, y.
//
// Division truncates toward zero. A zero divisor is outside the contract; it
// gives 0 in that component rather than stopping the program.
#pragma once

class Vector2i
{
public:
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y)
        : x(x)
        , y(y)
    {
    }

    constexpr bool operator==(const Vector2i& o) const = default;

    constexpr Vector2i operator-() const { return { -x, -y }; }
    constexpr Vector2i operator+(const Vector2i& o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2i operator-(const Vector2i& o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2i operator*(const Vector2i& o) const { return { x * o.x, y * o.y }; }
    constexpr Vector2i operator/(const Vector2i& o) const { return { Divide(x, o.x), Divide(y, o.y) }; }
    constexpr Vector2i operator*(int s) const { return { x * s, y * s }; }
    constexpr Vector2i operator/(int s) const { return { Divide(x, s), Divide(y, s) }; }

    Vector2i& operator+=(const Vector2i& o) { return *this = *this + o; }
    Vector2i& operator-=(const Vector2i& o) { return *this = *this - o; }
    Vector2i& operator*=(const Vector2i& o) { return *this = *this * o; }
    Vector2i& operator/=(const Vector2i& o) { return *this = *this / o; }
    Vector2i& operator*=(int s) { return *this = *this * s; }
    Vector2i& operator/=(int s) { return *this = *this / s; }

private:
    static constexpr int Divide(int a, int b) { return b == 0 ? 0 : a / b; }
};
