// Color: the engine's colour value, four float channels kept within 0..1 and
// a flag telling whether an alpha value was given (settings files and the
// renderer treat a colour without alpha as opaque).
//
// Every constructor and setter clamps, except SetAlpha with a float, which
// stores its value as it is. Byte forms take 0..255 per channel.
//
// The eight named colours are opaque and carry the alpha flag; they are
// constants, fixed before any other start-up code can read them.
#pragma once

class Color
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Magenta;
    static const Color Cyan;

    // Opaque black without alpha.
    Color() = default;
    Color(float red, float green, float blue);
    Color(float red, float green, float blue, float alpha);
    Color(int red, int green, int blue);
    Color(int red, int green, int blue, int alpha);

    void Set(float red, float green, float blue, float alpha);
    // Only the colour channels; alpha and its flag stay.
    void Set(float red, float green, float blue);
    void SetBytes(int red, int green, int blue, int alpha);
    // Only the colour channels; alpha and its flag stay.
    void SetBytes(int red, int green, int blue);
    void SetAlpha(float alpha);
    void SetAlpha(int alpha);
    bool HasAlpha() const { return hasAlpha; }
    // Only the flag changes; the alpha value stays.
    void EnableAlpha() { hasAlpha = true; }
    void DisableAlpha() { hasAlpha = false; }

    float GetLuminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float GetAverage() const { return (r + g + b) * 0.33333334f; }

    // Per channel, alpha included, clamped; the flag stays.
    Color& operator+=(const Color& o);
    Color& operator-=(const Color& o);
    // Per channel, alpha included, clamped; the result has no alpha flag.
    Color operator+(const Color& o) const;
    Color operator-(const Color& o) const;
    Color operator*(float s) const;

    // t * first + (1 - t) * second, so t = 1 gives the first; with alpha.
    static Color Lerp(const Color& first, const Color& second, float t);

private:
    struct Opaque
    {
    };
    // A named colour: in range already, so no clamp, and usable in constants.
    constexpr Color(float red, float green, float blue, Opaque)
        : r(red)
        , g(green)
        , b(blue)
        , hasAlpha(true)
    {
    }

    Color& Accumulate(const Color& o, float sign);
    Color WithoutAlphaFlag() const;

    bool hasAlpha = false;
};

inline constexpr Color Color::White(1.0f, 1.0f, 1.0f, Opaque {});
inline constexpr Color Color::Black(0.0f, 0.0f, 0.0f, Opaque {});
inline constexpr Color Color::Red(1.0f, 0.0f, 0.0f, Opaque {});
inline constexpr Color Color::Green(0.0f, 1.0f, 0.0f, Opaque {});
inline constexpr Color Color::Blue(0.0f, 0.0f, 1.0f, Opaque {});
inline constexpr Color Color::Yellow(1.0f, 1.0f, 0.0f, Opaque {});
inline constexpr Color Color::Magenta(1.0f, 0.0f, 1.0f, Opaque {});
inline constexpr Color Color::Cyan(0.0f, 1.0f, 1.0f, Opaque {});
