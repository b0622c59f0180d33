// Culls clockwise or counter-clockwise faces, or none; a technique that
// switched culling off turns counter-clockwise culling back on at its end.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class CullTechnique : public Technique
{
public:
    CullTechnique(bool enabled, bool clockwise);
};
