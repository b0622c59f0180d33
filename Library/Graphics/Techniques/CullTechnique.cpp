/*
 * Puts one culling mode into a single pass; only the variant that switches culling off also fills
 * in a closing state.
 */
#include "Library/Graphics/Techniques/CullTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

CullTechnique::CullTechnique(bool enabled, bool clockwise)
{
    if (enabled) {
        AddPass().Set(RenderStateId::Culling, clockwise ? CullClockwise : CullCounterClockwise);
    } else {
        AddPass().Set(RenderStateId::Culling, CullNone);
        GetClosingStates().Set(RenderStateId::Culling, CullCounterClockwise);
    }
}
