// Draws in one constant colour: on its own, times the texture or times the
// vertex colour. Shadow casters and highlights use it.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Techniques/Technique.h"

class ColorTechnique : public Technique
{
public:
    ColorTechnique(const Color& color, bool textured, bool vertexColor);

    // Stores the colour and puts it into the stage constant.
    void SetColor(const Color& newColor);
    const Color& GetColor() const { return color; }

private:
    Color color;
};
