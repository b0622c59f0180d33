/*
 * Turns three flags into texture stage settings for a single pass, which the constructor adds
 * before Rebuild writes into it: stage 0 gives texture, vertex colour or their product, and stage
 * 1 multiplies in a second texture or ends the chain.
 */
#include "Library/Graphics/Techniques/BlendTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

BlendTechnique::BlendTechnique(bool vertexColor, bool texture, bool secondStage)
    : vertexColor(vertexColor)
    , texture(texture)
    , secondStage(secondStage)
{
    AddPass();
    // A constructor calls its own class's version, which is the one meant.
    BlendTechnique::Rebuild();
}

void BlendTechnique::Rebuild()
{
    RenderStateBlock& pass = GetPass(0);
    // With neither flag set, no branch runs and the pass says nothing about stage 0.
    if (texture && vertexColor) {
        pass.Set(ColorOperation, OperationModulate, 0);
        pass.Set(ColorArgument1, ArgumentDiffuse, 0);
        pass.Set(ColorArgument2, ArgumentTexture, 0);
        pass.Set(AlphaOperation, OperationModulate, 0);
        pass.Set(AlphaArgument1, ArgumentDiffuse, 0);
        pass.Set(AlphaArgument2, ArgumentTexture, 0);
    } else if (texture) {
        pass.Set(ColorOperation, OperationSelectArgument1, 0);
        pass.Set(ColorArgument1, ArgumentTexture, 0);
        pass.Set(AlphaOperation, OperationSelectArgument1, 0);
        pass.Set(AlphaArgument1, ArgumentTexture, 0);
    } else if (vertexColor) {
        pass.Set(ColorOperation, OperationSelectArgument1, 0);
        pass.Set(ColorArgument1, ArgumentDiffuse, 0);
        pass.Set(AlphaOperation, OperationSelectArgument1, 0);
        pass.Set(AlphaArgument1, ArgumentDiffuse, 0);
        // No argument here reads the texture, so stage 0 is unbound as well.
        pass.Set(RenderState::FromTexture(0, nullptr));
    }
    if (secondStage) {
        pass.Set(ColorOperation, OperationModulate, 1);
        pass.Set(ColorArgument1, ArgumentCurrent, 1);
        pass.Set(ColorArgument2, ArgumentTexture, 1);
        // Stage 2 has to end the chain here, or its earlier settings could still take part.
        pass.Set(ColorOperation, OperationDisable, 2);
    } else {
        pass.Set(ColorOperation, OperationDisable, 1);
        pass.Set(AlphaOperation, OperationDisable, 1);
    }
}
