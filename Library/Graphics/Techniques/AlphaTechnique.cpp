/*
 * Writes the alpha test and blend settings into one pass, which the constructor must add before
 * Rebuild can fill it.
 */
#include "Library/Graphics/Techniques/AlphaTechnique.h"

using namespace RenderStateId;

AlphaTechnique::AlphaTechnique(bool alphaTest, bool alphaBlending)
    : alphaTest(alphaTest)
    , alphaBlending(alphaBlending)
{
    AddPass();
    Rebuild();
}

void AlphaTechnique::SetAlphaTest(uint32_t newReference, uint32_t newFunction)
{
    reference = newReference;
    function = newFunction;
    Rebuild();
}

void AlphaTechnique::Rebuild()
{
    RenderStateBlock& pass = GetPass(0);
    pass.Set(AlphaTest, alphaTest ? 1u : 0u);
    // Test and blend values are written even when their switch is off.
    pass.Set(AlphaFunction, function);
    pass.Set(AlphaReference, reference);
    pass.Set(AlphaBlend, alphaBlending ? 1u : 0u);
    pass.Set(SourceBlend, sourceBlend);
    pass.Set(DestinationBlend, destinationBlend);
}
