// The texture stages the effects draw with: stage 0 multiplies the texture
// by the vertex colour in colour and alpha, and stage 1 is switched off.
#pragma once

class RenderStateBlock;

void SetModulatedTextureStages(RenderStateBlock& block);
