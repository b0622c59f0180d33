#include "Library/Graphics/Techniques/AlphaSortTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

AlphaSortTechnique::AlphaSortTechnique()
{
    RenderStateBlock& opaque = AddPass();
    opaque.Set(AlphaTest, On);
    opaque.Set(AlphaFunction, CompareGreaterEqual);
    opaque.Set(AlphaReference, 255);
    // Test and reference stay from the first pass; only the comparison turns.
    AddPass().Set(AlphaFunction, CompareLess);
    GetClosingStates().Set(AlphaTest, Off);
    GetClosingStates().Set(RenderStateId::AlphaTextureFilter, DrawAll);
}
