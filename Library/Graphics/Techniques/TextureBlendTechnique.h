// Blends two textures by the vertex alpha (stage 1 mixes stage 0's texture
// with its own), optionally modulated by the vertex colour on a third
// stage. Both blended textures wrap.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class TextureBlendTechnique : public Technique
{
public:
    explicit TextureBlendTechnique(bool thirdStage);
};
