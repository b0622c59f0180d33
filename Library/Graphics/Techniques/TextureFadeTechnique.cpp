/*
 * Multiplies texture alpha by a stage constant and blends with the result, with the fade colour
 * kept in the pass's own block.
 */
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

TextureFadeTechnique::TextureFadeTechnique(bool modulateVertexColor)
    : modulateVertexColor(modulateVertexColor)
{
    RenderStateBlock& pass = AddPass();
    if (modulateVertexColor) {
        pass.Set(ColorOperation, OperationModulate, 0);
        pass.Set(ColorArgument1, ArgumentTexture, 0);
        pass.Set(ColorArgument2, ArgumentDiffuse, 0);
    } else {
        pass.Set(ColorOperation, OperationSelectArgument1, 0);
        pass.Set(ColorArgument1, ArgumentTexture, 0);
    }
    pass.Set(ColorOperation, OperationDisable, 1);
    pass.Set(AlphaOperation, OperationModulate, 0);
    pass.Set(AlphaArgument1, ArgumentTexture, 0);
    pass.Set(AlphaArgument2, ArgumentConstant, 0);
    pass.Set(AlphaOperation, OperationDisable, 1);
    // A texture alpha of 0.5 at fade 0.5 gives 0.25, so a quarter of the model lies over three
    // quarters of the background. The constructor leaves the closing block empty, so End puts
    // blending back only if Begin saved the states.
    pass.Set(AlphaBlend, On);
    pass.Set(SourceBlend, BlendSourceAlpha);
    pass.Set(DestinationBlend, BlendInverseSourceAlpha);
    pass.SetColor(StageConstant, fadeColor, 0);
}

void TextureFadeTechnique::SetFade(float factor)
{
    fade = factor;
    fadeColor.Set(factor, factor, factor, factor);
    // Changes the block, not the device, so the new factor counts from the next ApplyPass.
    GetPass(0).SetColor(StageConstant, fadeColor, 0);
}
