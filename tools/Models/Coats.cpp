/*
 * Paints the pictures the creatures wear. ColourOf turns a name into a base colour and Coat draws
 * one of four patterns over it; both use fixed arithmetic, so the same input gives the same
 * picture.
 */
#include "Coats.h"

#include <cstdint>

namespace Coats {

namespace {

// Adds in int and then clamps, so a channel stops at 0 or 255 instead of wrapping round. Alpha is
// set to opaque.
Kit::Rgba Shade(Kit::Rgba c, int amount)
{
    const auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return { clamp(c.r + amount), clamp(c.g + amount), clamp(c.b + amount), 255 };
}

} // namespace

Kit::Rgba ColourOf(const std::string& text)
{
    // This is the 32-bit FNV-1a hash, whose unsigned overflow is intended.
    uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    // Earthy, not garish: each channel between 60 and 220.
    return { uint8_t(60 + hash % 160), uint8_t(60 + (hash >> 8) % 160), uint8_t(60 + (hash >> 16) % 160), 255 };
}

Kit::Picture Coat(Kit::Rgba base, int variant, int size)
{
    Kit::Picture picture(size, size, base);
    const Kit::Rgba dark = Shade(base, -70);
    const Kit::Rgba light = Shade(base, 60);
    switch (variant % 4) {
    case 0:
        break;
    case 1: // spots
        for (int i = 0; i < 5; ++i)
            picture.Disc(float((i * 7 + 3) % size), float((i * 11 + 5) % size), float(size) / 8.0f, dark);
        break;
    case 2: // stripes
        // At size 64 the stripes start at 0, 16, 32 and 48 and are 8 high. The size must be at
        // least 4, or the step is 0.
        for (int y = 0; y < size; y += size / 4)
            picture.FillRect(0, y, size, y + size / 8, dark);
        break;
    default: // a light blaze down the middle
        picture.FillRect(size * 3 / 8, 0, size * 5 / 8, size, light);
        break;
    }
    picture.Noise(uint32_t(variant + 1) * 7919u, 12);
    return picture;
}

Kit::Picture Flat(Kit::Rgba colour, int size)
{
    return Kit::Picture(size, size, colour);
}

Kit::Picture TwoTone(Kit::Rgba top, Kit::Rgba bottom, int size)
{
    Kit::Picture picture(size, size, top);
    picture.FillRect(0, size / 2, size, size, bottom);
    return picture;
}

} // namespace Coats
