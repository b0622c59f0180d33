// A technique without passes: drawing inside it changes no state. Effects
// that set their states themselves stand on it.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class EffectTechnique : public Technique
{
public:
    EffectTechnique() = default;
};
