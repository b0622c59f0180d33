/*
 * Sets up a texture-stage chain that mixes two textures by vertex alpha and can multiply the
 * result by the vertex colour.
 */
#include "Library/Graphics/Techniques/TextureBlendTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

TextureBlendTechnique::TextureBlendTechnique(bool thirdStage)
{
    RenderStateBlock& pass = AddPass();
    pass.Set(ColorOperation, OperationSelectArgument1, 0);
    pass.Set(ColorArgument1, ArgumentTexture, 0);
    // Vertex alpha weighs this stage's texture against stage 0's: at 0.25 the result is a quarter
    // of stage 1 and three quarters of stage 0.
    pass.Set(ColorOperation, OperationBlendDiffuseAlpha, 1);
    pass.Set(ColorArgument1, ArgumentTexture, 1);
    pass.Set(ColorArgument2, ArgumentCurrent, 1);
    if (thirdStage) {
        pass.Set(ColorOperation, OperationModulate, 2);
        pass.Set(ColorArgument1, ArgumentDiffuse, 2);
        pass.Set(ColorArgument2, ArgumentCurrent, 2);
        // Ends the chain here, so settings left on later stages take no part.
        pass.Set(ColorOperation, OperationDisable, 3);
    } else {
        pass.Set(ColorOperation, OperationDisable, 2);
    }
    pass.Set(AlphaOperation, OperationSelectArgument1, 0);
    pass.Set(AddressU, AddressWrap, 0);
    pass.Set(AddressV, AddressWrap, 0);
    pass.Set(AddressU, AddressWrap, 1);
    pass.Set(AddressV, AddressWrap, 1);
    GetClosingStates().Set(ColorOperation, OperationDisable, 1);
    GetClosingStates().Set(AlphaOperation, OperationDisable, 1);
}
