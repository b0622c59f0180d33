// Fades a textured model in or out: texture alpha times a stage constant,
// blended over what is behind. Animals, customers, shopkeepers and horses
// wrap their drawing in it while they appear or leave.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Techniques/Technique.h"

class TextureFadeTechnique : public Technique
{
public:
    // With the flag the texture colour is also modulated by the vertex colour.
    explicit TextureFadeTechnique(bool modulateVertexColor);

    // The factor, clamped to 0 to 1, becomes every channel of the constant.
    void SetFade(float factor);
    float GetFade() const { return fade; }
    const Color& GetFadeColor() const { return fadeColor; }

private:
    bool modulateVertexColor;
    float fade = 1.0f;
    Color fadeColor { 1.0f, 1.0f, 1.0f, 1.0f };
};
