/*
 * Fills the caller's state block and touches no device. Because the stages multiply, a texture
 * alpha of 0.5 under a vertex alpha of 0.5 gives 0.25, so flares and particles can fade through
 * their vertices.
 */
#include "Library/World/Effects/ModulatedTextureStages.h"

#include "Library/Graphics/Device/RenderStateBlock.h"

void SetModulatedTextureStages(RenderStateBlock& block)
{
    using namespace RenderStateId;
    using namespace RenderValue;
    block.Set(ColorOperation, OperationModulate, 0);
    block.Set(ColorArgument1, ArgumentTexture, 0);
    block.Set(ColorArgument2, ArgumentDiffuse, 0);
    block.Set(AlphaOperation, OperationModulate, 0);
    block.Set(AlphaArgument1, ArgumentTexture, 0);
    block.Set(AlphaArgument2, ArgumentDiffuse, 0);
    block.Set(ColorOperation, OperationDisable, 1);
    block.Set(AlphaOperation, OperationDisable, 1);
}
