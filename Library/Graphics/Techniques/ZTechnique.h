// Depth test and depth writing for one pass; what it switched off it
// switches back on at its end, what it left on it leaves alone.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class ZTechnique : public Technique
{
public:
    ZTechnique(bool depthTest, bool depthWrite);
};
