// DistanceColors: the colour scheme of the guide arrows: the close colour up
// to "Distance Close", blending to the middle colour at "Distance Middle"
// and to the far colour at "Distance Far", and the far colour beyond.
//
// Contract:
// - Two equal distances (or a nearer one set beyond a farther one) leave no
//   band to blend across: the colour is then the nearer band's own, never a
//   division by zero.
#pragma once

#include "Library/Core/Math/Color.h"

class Serializer;

class DistanceColors
{
public:
    Color GetColor(float distance) const;
    // The six values, in the order the settings files list them.
    void Serialize(Serializer& serializer);

    Color closeColor { 0.0f, 1.0f, 0.0f, 1.0f };
    float closeDistance = 6.0f;
    Color middleColor { 1.0f, 1.0f, 0.0f, 1.0f };
    float middleDistance = 12.0f;
    Color farColor { 1.0f, 0.0f, 0.0f, 1.0f };
    float farDistance = 24.0f;
};
