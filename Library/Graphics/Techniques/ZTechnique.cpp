/*
 * Fills one pass with both depth flags, and the closing block with an On for each flag given as
 * false.
 */
#include "Library/Graphics/Techniques/ZTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

ZTechnique::ZTechnique(bool depthTest, bool depthWrite)
{
    RenderStateBlock& pass = AddPass();
    pass.Set(DepthTest, depthTest ? On : Off);
    pass.Set(DepthWrite, depthWrite ? On : Off);
    if (!depthTest)
        GetClosingStates().Set(DepthTest, On);
    if (!depthWrite)
        GetClosingStates().Set(DepthWrite, On);
}
