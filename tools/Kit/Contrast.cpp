/*
 * Works out the colour seen where translucent or tinted things are drawn, and how strongly two
 * colours differ. Over, MeanColor and Tinted give the seen colour, and ContrastRatio compares two
 * of them. Luminance ignores alpha, so a translucent text must go through Over before its contrast
 * is taken.
 */
#include "tools/Kit/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

double Linear(uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Mix(uint8_t top, uint8_t bottom, float weight)
{
    return static_cast<uint8_t>(std::lround(top * weight + bottom * (1.0f - weight)));
}

} // namespace

double Luminance(Rgba color)
{
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(Rgba a, Rgba b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba Over(Rgba top, Rgba bottom, float opacity)
{
    const float weight = std::clamp(opacity * top.a / 255.0f, 0.0f, 1.0f);
    return Rgba { Mix(top.r, bottom.r, weight), Mix(top.g, bottom.g, weight), Mix(top.b, bottom.b, weight), 255 };
}

Rgba MeanColor(const Picture& picture, const Area& area, Rgba ground)
{
    double sum[3] = { 0.0, 0.0, 0.0 };
    long count = 0;
    // The loops cover just the part of the area that lies inside the picture, so At gets no
    // coordinate outside it; an area wholly outside leaves count at 0.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, picture.Height()); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, picture.Width()); ++x) {
            const Rgba seen = Over(picture.At(x, y), ground);
            sum[0] += seen.r;
            sum[1] += seen.g;
            sum[2] += seen.b;
            ++count;
        }
    }
    if (count == 0)
        return ground;
    const auto mean = [count](double total) { return static_cast<uint8_t>(std::lround(total / double(count))); };
    return Rgba { mean(sum[0]), mean(sum[1]), mean(sum[2]), 255 };
}

Rgba Tinted(Rgba color, Rgba tint)
{
    // Adding 127 before the division rounds to the nearest value: 200 under a tint of 128 gives
    // 25727 / 255 = 100, and a tint of 255 leaves the channel unchanged.
    const auto scale = [](uint8_t c, uint8_t t) { return static_cast<uint8_t>((c * t + 127) / 255); };
    return Rgba { scale(color.r, tint.r), scale(color.g, tint.g), scale(color.b, tint.b), color.a };
}

} // namespace Kit
