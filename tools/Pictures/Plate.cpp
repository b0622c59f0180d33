/*
 * Works out each pixel's depth inside the rounded outline, picks rim or gradient by it, then lays
 * a highlight over the result.
 */
#include "tools/Pictures/Plate.h"

#include <algorithm>
#include <cmath>

void Plate(Kit::Picture& picture, const Kit::Area& area, Kit::Rgba top, Kit::Rgba bottom)
{
    Kit::Picture fill(area.width, area.height, top);
    fill.VerticalGradient(top, bottom);
    const float radius = std::min(12.0f, float(std::min(area.width, area.height)) / 3.0f);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const float dx
                = std::max({ radius - float(x) - 0.5f, float(x) + 0.5f - (float(area.width) - radius), 0.0f });
            const float dy
                = std::max({ radius - float(y) - 0.5f, float(y) + 0.5f - (float(area.height) - radius), 0.0f });
            // With radius 12, column 0 halfway down a tall plate has dx 11.5, so inside is 0.5:
            // fully covered rim. Column 2 gives 2.5 and shows the gradient.
            const float inside = radius - std::hypot(dx, dy);
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            const Kit::Rgba rim { 40, 30, 20, 255 };
            // Cleared first, or the old picture would show through partly covered edge pixels.
            picture.Set(area.x + x, area.y + y, Kit::Rgba { 0, 0, 0, 0 });
            picture.Blend(area.x + x, area.y + y, inside < 2.0f ? rim : fill.At(x, y), coverage);
        }
    }
    picture.FillRect(area.x + int(radius), area.y + 3, area.x + area.width - int(radius), area.y + 4,
        Kit::Rgba { 255, 255, 255, 70 });
}
