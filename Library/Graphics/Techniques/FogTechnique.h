// Linear fog from a start to an end distance in one colour, for the
// outdoor levels; fog is off again after End.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Techniques/Technique.h"

class FogTechnique : public Technique
{
public:
    FogTechnique(float start, float end, const Color& color);

    void SetStart(float start);
    void SetEnd(float end);
    void SetColor(const Color& color);
};
