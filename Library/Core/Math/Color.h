// Color: the engine's colour value, four float channels kept within 0..1 and
// a flag telling whether an alpha value was given (settings files and the
// renderer treat a colour without alpha as opaque).
//
// Every constructor and setter clamps, except SetAlpha with a float, which
// stores its value as it is. Byte forms take 0..255 per channel.
#pragma once

class Color
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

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
    Color& Accumulate(const Color& o, float sign);
    Color WithoutAlphaFlag() const;

    bool hasAlpha = false;
};
