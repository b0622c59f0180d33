/*
 * Builds one pass whose stage 0 combines a constant colour with a texture or the vertex colour,
 * the same way for colour and alpha, and lets SetColor swap that constant without touching the
 * operations.
 */
#include "Library/Graphics/Techniques/ColorTechnique.h"

using namespace RenderStateId;
using namespace RenderValue;

namespace {

// Operation, first and second argument ids of one channel (colour or alpha):
// the constant times the texture, times the vertex colour, or alone.
void SetChannel(RenderStateBlock& pass, int operation, int argument1, int argument2, bool textured, bool vertexColor)
{
    // The texture wins when both flags are set; the vertex colour is then left out.
    if (textured) {
        pass.Set(operation, OperationModulate, 0);
        pass.Set(argument2, ArgumentTexture, 0);
    } else if (vertexColor) {
        pass.Set(operation, OperationModulate, 0);
        pass.Set(argument2, ArgumentDiffuse, 0);
    } else {
        pass.Set(operation, OperationSelectArgument1, 0);
    }
    // The constant sits in argument 1 in all three cases, which is why selecting argument 1 gives
    // it alone.
    pass.Set(argument1, ArgumentConstant, 0);
}

} // namespace

ColorTechnique::ColorTechnique(const Color& color, bool textured, bool vertexColor)
    : color(color)
{
    RenderStateBlock& pass = AddPass();
    SetChannel(pass, ColorOperation, ColorArgument1, ColorArgument2, textured, vertexColor);
    pass.SetColor(StageConstant, color, 0);
    SetChannel(pass, AlphaOperation, AlphaArgument1, AlphaArgument2, textured, vertexColor);
    pass.Set(ColorOperation, OperationDisable, 1);
    pass.Set(AlphaOperation, OperationDisable, 1);
}

void ColorTechnique::SetColor(const Color& newColor)
{
    color = newColor;
    GetPass(0).SetColor(StageConstant, color, 0);
}
