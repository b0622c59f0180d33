// Draws partly transparent geometry without sorting it, in two passes over
// the same geometry: the fully opaque pixels first, with depth as usual,
// then every other pixel. Callers switch culling off for the second pass
// (so the back faces of the transparent parts show) and restore the cached
// culling value afterwards. The examination room and the stroking game use
// it.
#pragma once

#include "Library/Graphics/Techniques/Technique.h"

class AlphaSortTechnique : public Technique
{
public:
    AlphaSortTechnique();
};
