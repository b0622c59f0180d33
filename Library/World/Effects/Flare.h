// One sprite of a lens-flare chain: where it sits on the line from the
// light through the screen centre (0 at the light, 1 at the centre, 2 the
// light mirrored), how big, turned and coloured it is, and how it blends
// (additive by default).
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"

class Texture;

class Flare
{
public:
    float distance = 0.0f;
    float size = 10.0f; // pixels
    float offset = 0.0f; // across the line
    float rotation = 0.0f; // radians
    bool doRotate = false;
    bool doScale = false;
    Color color = Color::White;
    int blendSource = 6; // source alpha
    int blendDestination = 1; // one
    String textureName;
    Texture* texture = nullptr;
};
