/*
 * Turns a distance into a colour by blending between neighbours among three distance and colour
 * pairs, and serializes those pairs as settings.
 */
#include "Game/World/DistanceColors.h"

#include "Library/Core/Data/Serializer.h"

#include <algorithm>

Color DistanceColors::GetColor(float distance) const
{
    if (distance > middleDistance) {
        const float span = farDistance - middleDistance;
        if (span <= 0.0f)
            return farColor;
        const float t = std::clamp((distance - middleDistance) / span, 0.0f, 1.0f);
        return Color::Lerp(farColor, middleColor, t);
    }
    const float span = middleDistance - closeDistance;
    if (span <= 0.0f)
        return closeColor;
    // Runs from 0 at the close distance to 1 at the middle one: with 6 and 12, a distance of 9
    // gives 1 - 3 / 6 = 0.5, while 3 gives -0.5 and is clamped to 0.
    const float t = std::clamp(1.0f - (middleDistance - distance) / span, 0.0f, 1.0f);
    return Color::Lerp(middleColor, closeColor, t);
}

void DistanceColors::Serialize(Serializer& serializer)
{
    serializer.SerializeColor("Color Close", closeColor);
    serializer.SerializeFloat("Distance Close", closeDistance);
    serializer.SerializeColor("Color Middle", middleColor);
    serializer.SerializeFloat("Distance Middle", middleDistance);
    serializer.SerializeColor("Color Far", farColor);
    serializer.SerializeFloat("Distance Far", farDistance);
}
